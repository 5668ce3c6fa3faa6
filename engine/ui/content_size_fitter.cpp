/*
 * Resizes its own rectangle to what its content asks for, one axis per layout call. Changing a
 * setting only marks the size dirty; the new size is written later, in Fit.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fields.h"
#include "engine/ui/ui_system.h"

namespace Engine {

void ContentSizeFitter::Awake() {
    EnsureRectTransform(gameObject());
}

void ContentSizeFitter::Changed() {
    if (auto* ui = world().TryGetSystem<UiSystem>()) ui->MarkSizeDirty(transform());
}

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    horizontalFit_ = m;
    Changed();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    verticalFit_ = m;
    Changed();
}

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
    // An unconstrained axis is left untouched, so a size set by other means stays.
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rt = EnsureRectTransform(gameObject());
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    rt.SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, size);
}

void ContentSizeFitter::Visit(FieldVisitor& v) {
    v.Field("horizontalFit", horizontalFit_);
    v.Field("verticalFit", verticalFit_);
    // Reading writes the modes without going through the setters, so the size must be marked dirty
    // here.
    if (v.IsReading()) Changed();
}

}  // namespace Engine
