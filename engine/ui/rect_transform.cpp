/*
 * Places a rectangle in its parent by anchors, pivot and size delta. The size is not stored but
 * worked out up the parent chain at each read, while the position is stored as the local position
 * and the anchored one derived from it. A change of rectangle therefore has to correct the stored
 * positions below it, which ChangeRect does, and setters that move the anchor reference put their
 * own anchored position back afterwards.
 */
#include "engine/ui/rect_transform.h"

#include <typeinfo>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_fields.h"
#include "engine/ui/ui_system.h"

namespace Engine {

// An empty rectangle stands for no parent or a plain one; the anchors then add nothing and the
// size is the size delta alone.
Rect RectTransform::ParentRectOf(const Transform& transform) {
    const Transform* parent = transform.parent();
    if (!parent) return {};
    // The exact type first: a failed dynamic_cast is slow and this runs for every rectangle read.
    if (typeid(*parent) == typeid(RectTransform)) return static_cast<const RectTransform*>(parent)->rect();
    // Still needed for classes derived from RectTransform, which the exact comparison misses.
    if (const auto* rt = dynamic_cast<const RectTransform*>(parent)) return rt->rect();
    return {};
}

// The pivot is the local origin. With a parent 200 wide, anchors 0 to 1 and a delta of -20, the
// width is 180, and a pivot of 0.5 starts it at -90.
Rect RectTransform::RectIn(const Rect& parentRect) const {
    const Vector2 size = Vector2::Scale(anchorMax_ - anchorMin_, parentRect.size()) + sizeDelta_;
    return {Vector2(-pivot_.x * size.x, -pivot_.y * size.y), size};
}

// The point in the parent's space that the anchored position is measured from. For a parent
// spanning -100 to 100, anchors 0 to 1 and pivot 0.25 it lies at -50.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parentRect.position() + Vector2::Scale(parentRect.size(), anchor);
}

Rect RectTransform::rect() const {
    return RectIn(ParentRectOf(*this));
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3& p = localPosition();
    return Vector2(p.x, p.y) - AnchorReference(ParentRectOf(*this));
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    const Vector2 p = AnchorReference(ParentRectOf(*this)) + v;
    const Vector3& current = localPosition();
    // Writing the same position again marks nothing, so repeated writes of a settled value cause
    // no further layout.
    if (current.x == p.x && current.y == p.y) return;
    SetLocalPosition(Vector3(p.x, p.y, current.z));
    MarkLayoutDirty();
}

template <typename F>
void RectTransform::ChangeRect(F&& change) {
    // Without children there is no position to correct, so the two walks up the parents are saved.
    if (children().empty()) {
        change();
        MarkLayoutDirty();
        return;
    }
    // Must be read before the change, as the children's anchored positions can only be recovered
    // from the old rectangle.
    const Rect before = rect();
    change();
    const Rect after = rect();
    MarkLayoutDirty();
    if (before == after) return;
    for (Transform* child : children())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->ParentRectChanged(before, after);
}

void RectTransform::ParentRectChanged(const Rect& oldParent, const Rect& newParent) {
    const Vector3& p = localPosition();
    const Vector2 anchored = Vector2(p.x, p.y) - AnchorReference(oldParent);
    const Vector2 moved = AnchorReference(newParent) + anchored;
    if (moved.x != p.x || moved.y != p.y) SetLocalPosition(Vector3(moved.x, moved.y, p.z));
    const Rect before = RectIn(oldParent);
    const Rect after = RectIn(newParent);
    // A child whose anchors coincide keeps its size, so the walk usually ends here instead of
    // visiting the whole subtree.
    if (before == after) return;
    for (Transform* child : children())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->ParentRectChanged(before, after);
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    SetAnchors(v, anchorMax_);
}
void RectTransform::SetAnchorMax(const Vector2& v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    // Read first, since new anchors shift the reference; writing it back below moves the local
    // position to match.
    const Vector2 anchored = anchoredPosition();
    ChangeRect([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
    SetAnchoredPosition(anchored);
}

void RectTransform::SetPivot(const Vector2& v) {
    if (v == pivot_) return;
    const Vector2 anchored = anchoredPosition();
    ChangeRect([&] { pivot_ = v; });
    SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    if (v == sizeDelta_) return;
    // The anchor reference does not depend on the size delta, so the anchored position holds
    // without being written back.
    ChangeRect([&] { sizeDelta_ = v; });
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    const Vector2 offset = v - offsetMin();
    const Vector2 anchored = anchoredPosition();
    SetSizeDelta(sizeDelta_ - offset);
    // Keeps the opposite corner in place: moving the min by 10 with pivot 0.5 shrinks the size by
    // 10 and shifts the pivot by 5.
    SetAnchoredPosition(anchored + Vector2::Scale(offset, Vector2::one() - pivot_));
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    const Vector2 offset = v - offsetMax();
    const Vector2 anchored = anchoredPosition();
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(anchored + Vector2::Scale(offset, pivot_));
}

void RectTransform::Stretch() {
    SetAnchors(Vector2::zero(), Vector2::one());
    SetSizeDelta(Vector2::zero());
    SetAnchoredPosition(Vector2::zero());
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    for (Vector3& c : corners) c = TransformPoint(c);
    return corners;
}

// The axis-aligned box around the corners, so a rotated rectangle gets a larger one: a 10 by 10
// square turned by 45 degrees gives about 14.1 each way.
Rect RectTransform::worldRect() const {
    const auto c = GetWorldCorners();
    Vector2 lo(c[0].x, c[0].y), hi = lo;
    for (const Vector3& p : c) {
        lo = Vector2::Min(lo, Vector2(p.x, p.y));
        hi = Vector2::Max(hi, Vector2(p.x, p.y));
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

// Solves the size formula for the delta: a size of 150 in a parent of 200 with anchors 0.5 apart
// needs a delta of 50.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = axis == RectAxis::Horizontal ? 0 : 1;
    const Rect parent = ParentRectOf(*this);
    Vector2 delta = sizeDelta_;
    const float parentSize = i == 0 ? parent.width : parent.height;
    const float spread = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    (i == 0 ? delta.x : delta.y) = size - parentSize * spread;
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const bool vertical = edge == RectEdge::Top || edge == RectEdge::Bottom;
    const bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    Vector2 min = anchorMin_, max = anchorMax_, delta = sizeDelta_, anchored = anchoredPosition();
    float& minA = vertical ? min.y : min.x;
    float& maxA = vertical ? max.y : max.x;
    // Both anchors go to the same edge, so the parent's size drops out and the delta is the size
    // itself.
    minA = anchor;
    maxA = anchor;
    (vertical ? delta.y : delta.x) = size;
    // Inset 10, size 50 and pivot 0.5 give 35 from the near edge and -35 from the far one.
    const float pivotA = vertical ? pivot_.y : pivot_.x;
    (vertical ? anchored.y : anchored.x) = fromEnd ? -inset - size * (1.0f - pivotA) : inset + size * pivotA;
    if (min != anchorMin_ || max != anchorMax_ || delta != sizeDelta_) {
        // All three change in one step, so the children are corrected once, from the old rectangle
        // to the final one.
        ChangeRect([&] {
            anchorMin_ = min;
            anchorMax_ = max;
            sizeDelta_ = delta;
        });
    }
    SetAnchoredPosition(anchored);
}

void RectTransform::MarkLayoutDirty() {
    if (!ui_) ui_ = world().TryGetSystem<UiSystem>();
    if (ui_) ui_->MarkRectDirty(*this);
}

void RectTransform::OnWorldPoseDirty() {
    if (!ui_) ui_ = world().TryGetSystem<UiSystem>();
    if (!ui_) return;
    ui_->NotePoseChanged();
    // A plain move ends here; a new parent gives the anchors another rectangle to refer to, so
    // that also asks for a layout.
    if (parent() == knownParent_) return;
    knownParent_ = parent();
    ui_->MarkLayoutDirty(*this);
}

void RectTransform::Visit(FieldVisitor& v) {
    // The local pose comes with the object's header; these place the rectangle in its parent.
    Vector2 anchored = anchoredPosition();
    v.Field("anchorMin", anchorMin_);
    v.Field("anchorMax", anchorMax_);
    v.Field("pivot", pivot_);
    v.Field("sizeDelta", sizeDelta_);
    v.Field("anchoredPosition", anchored);
    if (!v.IsReading()) return;
    // Marked here because the call below returns early when the position comes out unchanged,
    // though other fields may differ. The anchored position goes last, as it is measured against
    // the anchors and pivot just read.
    MarkLayoutDirty();
    SetAnchoredPosition(anchored);
}

// A transform of a derived class counts as well and is returned as it is.
RectTransform& EnsureRectTransform(GameObject& gameObject) {
    if (auto* rt = dynamic_cast<RectTransform*>(&gameObject.transform())) return *rt;
    return *gameObject.AddComponent<RectTransform>();
}

}  // namespace Engine
