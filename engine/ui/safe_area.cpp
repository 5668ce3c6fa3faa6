/*
 * Turns the screen's safe area into anchors on the object's rectangle, one axis per layout call.
 * Changes to the settings only mark the size dirty; the fitting itself happens when layout calls
 * back into Fit.
 */
#include "engine/ui/safe_area.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fields.h"
#include "engine/ui/ui_system.h"

namespace Engine {

void SafeArea::Awake() {
    EnsureRectTransform(gameObject());
}

void SafeArea::Changed() {
    if (auto* ui = world().TryGetSystem<UiSystem>()) ui->MarkSizeDirty(transform());
}

void SafeArea::SetConformX(bool v) {
    conformX_ = v;
    Changed();
}

void SafeArea::SetConformY(bool v) {
    conformY_ = v;
    Changed();
}

void SafeArea::Fit(int axis) {
    if (axis == 0 ? !conformX_ : !conformY_) return;
    const Input& input = world().GetOrCreateSystem<Input>();
    const Rect area = input.safeArea();
    const float screen = static_cast<float>(axis == 0 ? input.screenWidth() : input.screenHeight());
    // Guards the divisions below while the screen has no size.
    if (screen <= 0.0f) return;
    // Anchors as fractions of the screen, so the rectangle follows any canvas scale.
    RectTransform& rt = EnsureRectTransform(gameObject());
    Vector2 min = rt.anchorMin(), max = rt.anchorMax();
    if (axis == 0) {
        // A safe area from x = 100 to 1900 on a screen 2000 wide gives anchors 0.05 and 0.95.
        min.x = area.xMin() / screen;
        max.x = area.xMax() / screen;
    } else {
        min.y = area.yMin() / screen;
        max.y = area.yMax() / screen;
    }
    rt.SetAnchors(min, max);
    // Read after the anchors change, because the anchored position is derived from them; the other
    // axis is written back as read.
    Vector2 delta = rt.sizeDelta(), anchored = rt.anchoredPosition();
    (axis == 0 ? delta.x : delta.y) = 0.0f;
    (axis == 0 ? anchored.x : anchored.y) = 0.0f;
    rt.SetSizeDelta(delta);
    rt.SetAnchoredPosition(anchored);
}

void SafeArea::Visit(FieldVisitor& v) {
    v.Field("conformX", conformX_);
    v.Field("conformY", conformY_);
    // Reading fills the flags without going through the setters, so the layout request is made
    // here.
    if (v.IsReading()) Changed();
}

}  // namespace Engine
