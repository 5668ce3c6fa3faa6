#pragma once
#include <array>

#include "engine/core/transform.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/ui_component.h"
#include "engine/ui/ui_enums.h"
#include "engine/ui/ui_fwd.h"

namespace Engine {

// The transform of a UI object: a rectangle placed by anchors in its parent's rectangle.
//
// The anchors (normalised points of the parent rectangle) and the size delta give the size; the
// pivot is the rectangle's own origin. The anchored position is the pivot's offset from the anchor
// reference point; it is derived from the local position, so code that moves the transform
// directly (tweens, particles) stays consistent. When a rectangle changes size, its children keep
// their anchored positions.
class RectTransform : public Transform {
    BOWFOLK_COMPONENT(RectTransform)

public:
    RectTransform() = default;

    const Vector2& anchorMin() const { return anchorMin_; }
    const Vector2& anchorMax() const { return anchorMax_; }
    const Vector2& pivot() const { return pivot_; }
    const Vector2& sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }
    Vector2 offsetMax() const {
        return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
    }

    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& v);
    void SetSizeDelta(const Vector2& v);
    void SetAnchoredPosition(const Vector2& v);
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);
    // Fills the parent: anchors at its corners, no offsets.
    void Stretch();

    // The rectangle in local space (its origin is the pivot).
    Rect rect() const;
    // The rectangle this one would have in a parent rectangle (tree walks pass parents down).
    Rect RectInParent(const Rect& parentRect) const { return RectIn(parentRect); }
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // The axis-aligned box around the world corners (screen pixels on an overlay canvas).
    Rect worldRect() const;

    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors the rectangle to one parent edge, `inset` away from it, `size` long across it.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // The rectangle of a transform's parent as its children see it (zero size when not a rectangle).
    static Rect ParentRectOf(const Transform& transform);

    void Visit(FieldVisitor& v) override;

protected:
    // Tells the UI that hit boxes moved, and that a new parent's layout changed.
    void OnWorldPoseDirty() override;

private:
    Rect RectIn(const Rect& parentRect) const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    // Runs a change of this rectangle's anchors, pivot or size and keeps the children in place.
    template <typename F>
    void ChangeRect(F&& change);
    void ParentRectChanged(const Rect& oldParent, const Rect& newParent);
    void MarkLayoutDirty();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    UiSystem* ui_ = nullptr;                  // found on first need; systems outlive components
    const Transform* knownParent_ = nullptr;  // compared only: a reparent shows as a change
};

// The rectangle of a UI object, adding one in place of its plain transform when it has none.
RectTransform& EnsureRectTransform(GameObject& gameObject);

}  // namespace Engine
