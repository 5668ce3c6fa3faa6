/*
 * Gives layout groups their shared base: the list of children to place, the totals per axis, and
 * the alignment arithmetic. CalculateLayoutInputHorizontal rebuilds the list, derived groups store
 * totals through SetLayoutInputForAxis, and the placing step then positions children with
 * GetStartOffset and SetChildAlongAxis.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fields.h"
#include "engine/ui/ui_system.h"

namespace Engine {

void LayoutGroup::Awake() {
    EnsureRectTransform(gameObject());
    kinds_ = &world().GetOrCreateSystem<UiSystem>().kinds();
}
void LayoutGroup::OnEnable() {
    SetDirty();
}
void LayoutGroup::OnDisable() {
    SetDirty();
}

void LayoutGroup::SetDirty() {
    if (auto* ui = world().TryGetSystem<UiSystem>()) ui->MarkSizeDirty(transform());
}

void LayoutGroup::SetPadding(const RectOffset& p) {
    padding_ = p;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
    childAlignment_ = a;
    SetDirty();
}

RectTransform& LayoutGroup::rectTransform() const {
    return EnsureRectTransform(gameObject());
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Runs first in each pass, so the child list is fresh for both axes.
    rectChildren_.clear();
    // Covers a pass that reaches the group before Awake has run; kinds() dereferences this pointer
    // unchecked.
    if (!kinds_) kinds_ = &world().GetOrCreateSystem<UiSystem>().kinds();
    for (Transform* child : transform().children()) {
        // The kind check is what makes the static_cast below valid.
        if (!child->gameObject().activeInHierarchy() || !kinds_->Is(*child, ComponentKinds::kRectTransform))
            continue;
        auto* rt = static_cast<RectTransform*>(child);
        if (LayoutUtility::IgnoresLayout(*rt, *kinds_)) continue;
        rectChildren_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment_);
    // Reads the anchor as a cell of a 3 by 3 grid counted row by row: value 5 has column 2 and row
    // 1, giving 1.0 across and 0.5 down.
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float required = requiredSpaceWithoutPadding + padding;
    const Rect r = rectTransform().rect();
    const float available = axis == 0 ? r.width : r.height;
    // Negative when the content does not fit; at alignment 0.5 it then overhangs both ends
    // equally. With 300 available, 130 required, and padding of 10 on each side, the surplus is
    // 150 and a centred start is 10 + 75 = 85.
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    const float size = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
    SetChildAlongAxis(child, axis, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Positions on axis 1 are measured down from the top edge, so a larger pos is lower.
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

void RectOffset::Visit(FieldVisitor& v) {
    v.Field("left", left);
    v.Field("right", right);
    v.Field("top", top);
    v.Field("bottom", bottom);
}

void LayoutGroup::Visit(FieldVisitor& v) {
    v.Field("padding", padding_);
    v.Field("childAlignment", childAlignment_);
    if (v.IsReading()) SetDirty();
}

}  // namespace Engine
