/*
 * Moves a content rectangle inside a viewport from drags, wheel input and its own motion over
 * time. Nearly everything starts with UpdateBounds, which measures both boxes in viewport space,
 * and CalculateOffset, which says how far the content must shift to cover the view again. Drag
 * handlers place the content directly, while LateUpdate springs or coasts it when no drag is
 * active, derives velocity during a drag and reports changes. Bounds are a snapshot, so they are
 * measured again after the content moves.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_fields.h"

namespace Engine {
namespace {

float Axis(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vector3& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

void ScrollRect::Awake() {
    EnsureRectTransform(gameObject());
}

// OnDrag and LateUpdate both test dragging_, so a drag cut short by disabling must not still be
// set when the component is enabled again.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2::zero();
}

RectTransform& ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.Get()) return *v;
    return EnsureRectTransform(gameObject());
}

void ScrollRect::UpdateBounds(Bounds& view, Bounds& contentBounds) const {
    const RectTransform& vr = viewRect();
    const Rect r = vr.rect();
    view = Bounds(Vector3(r.center(), 0.0f), Vector3(r.size(), 0.0f));
    RectTransform* c = content_.Get();
    if (!c) {
        contentBounds = Bounds();
        return;
    }
    // The content's corners in viewport space.
    const auto corners = c->GetWorldCorners();
    // Both extremes start from a real corner; starting from zero would wrongly stretch the box to
    // the viewport's pivot.
    Vector3 lo = vr.InverseTransformPoint(corners[0]), hi = lo;
    for (const Vector3& w : corners) {
        const Vector3 p = vr.InverseTransformPoint(w);
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    contentBounds = Bounds((lo + hi) * 0.5f, hi - lo);
    // Content smaller than the view behaves as if it filled it, kept where its pivot puts it.
    Vector3 size = contentBounds.size(), centre = contentBounds.center();
    const Vector2 pivot = c->pivot();
    // With a view 100 wide and content 60 wide at pivot x = 0, the excess is 40 and the centre
    // moves by +20: the left edge stays and the box grows to the right. At pivot 0.5 it grows
    // equally both ways.
    const Vector3 excess = view.size() - size;
    if (excess.x > 0.0f) {
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = view.size().x;
    }
    if (excess.y > 0.0f) {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = view.size().y;
    }
    contentBounds = Bounds(centre, size);
}

// Returns the correction to add after moving the content by `delta`, zero on an axis that is
// locked or has no gap. With the view at 0..100 and content at 0..300, a delta of +20 opens a gap
// on the left and gives -20. UpdateBounds makes the content at least as large as the view, so a
// gap can open at one end of an axis but not at both.
Vector2 ScrollRect::CalculateOffset(const Bounds& view, const Bounds& contentBounds,
                                    const Vector2& delta) const {
    Vector2 offset;
    if (movementType_ == ScrollMovementType::Unrestricted) return offset;
    Vector2 min(contentBounds.min().x, contentBounds.min().y),
        max(contentBounds.max().x, contentBounds.max().y);
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal_ : !vertical_) continue;
        Axis(min, axis) += Axis(delta, axis);
        Axis(max, axis) += Axis(delta, axis);
        const float maxOffset = Axis(view.max(), axis) - Axis(max, axis);
        const float minOffset = Axis(view.min(), axis) - Axis(min, axis);
        if (minOffset < -0.001f)
            Axis(offset, axis) = minOffset;
        else if (maxOffset > 0.001f)
            Axis(offset, axis) = maxOffset;
    }
    return offset;
}

// Turns the distance pulled past an edge into the distance shown, keeping its sign. It grows ever
// more slowly and stays below viewSize: in a view of 100, a pull of 20 shows about 9.9 and a pull
// of 100 about 35.5. viewSize must not be zero.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

// Moves made through here respect the locked axes, which keep their current coordinate, and an
// unchanged position is not written.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content_.Get();
    if (!c) return;
    const Vector2 current = c->anchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position != current) c->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    // Stops coasting content at the press, before any drag has begun.
    velocity_ = Vector2::zero();
}

// Records the cursor and content position as a pair; OnDrag works from this pair and not from the
// previous event, so corrections at an edge do not add up over the drag.
void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* c = content_.Get();
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !c) return;
    pointerStartLocalCursor_ = Vector2::zero();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(
        viewRect(), eventData.position, eventData.pressEventCamera, pointerStartLocalCursor_);
    contentStartPosition_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* c = content_.Get();
    if (!dragging_ || eventData.button != PointerButton::Left || !isActiveAndEnabled() || !c) return;
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                  eventData.pressEventCamera, localCursor))
        return;
    Bounds view, bounds;
    UpdateBounds(view, bounds);
    // The unrestricted target. The bounds were measured with the content where it is now, so the
    // offset below needs the step from the current position, not from the drag's start.
    Vector2 position = contentStartPosition_ + (localCursor - pointerStartLocalCursor_);
    // Past an edge the content follows less and less (elastic) or not at all (clamped).
    const Vector2 offset = CalculateOffset(view, bounds, position - c->anchoredPosition());
    // This puts the content exactly on the edge; the elastic case then gives back the damped part.
    // Subtracting works because offset points inwards, against the pull.
    position += offset;
    if (movementType_ == ScrollMovementType::Elastic) {
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.size().x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    // The velocity is left alone, so LateUpdate can carry on with it after release.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    RectTransform* c = content_.Get();
    if (!isActiveAndEnabled() || !c) return;
    Bounds view, bounds;
    UpdateBounds(view, bounds);
    Vector2 delta = eventData.scrollDelta;
    // Wheels scroll down with positive y; content moves the other way.
    delta.y *= -1.0f;
    // With one axis enabled, the stronger wheel direction drives it, so a sideways wheel still
    // scrolls a vertical list: (3, 1) becomes (0, 3).
    if (vertical_ && !horizontal_) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = c->anchoredPosition() + delta * scrollSensitivity_;
    // Elastic content may overshoot here; LateUpdate springs it back.
    if (movementType_ == ScrollMovementType::Clamped)
        position += CalculateOffset(view, bounds, position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
}

// The order matters: motion first, then the drag velocity, which needs the previous frame's
// prevPosition_, and last the change check that overwrites it.
void ScrollRect::LateUpdate() {
    RectTransform* c = content_.Get();
    if (!c) return;
    Bounds view, bounds;
    UpdateBounds(view, bounds);
    const float dt = world().time().unscaledDeltaTime();
    // A zero delta asks how far the content is out of place as it stands.
    const Vector2 offset = CalculateOffset(view, bounds, Vector2::zero());
    if (!dragging_ && (offset != Vector2::zero() || velocity_ != Vector2::zero()) && dt > 0.0f) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType_ == ScrollMovementType::Elastic && Axis(offset, axis) != 0.0f) {
                float speed = Axis(velocity_, axis);
                const float now = Axis(c->anchoredPosition(), axis);
                float smoothTime = elasticity_;
                Axis(position, axis) =
                    Mathf::SmoothDamp(now, now + Axis(offset, axis), speed, smoothTime, Mathf::Infinity, dt);
                // Easing only approaches its target, so speeds under 1 unit per second are cut to
                // zero to let the motion end.
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                Axis(velocity_, axis) = speed;
            } else if (inertia_) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a
                // speed of 1000 falls to 135 after one second, however many frames that took.
                Axis(velocity_, axis) *= std::pow(decelerationRate_, dt);
                if (std::fabs(Axis(velocity_, axis)) < 1.0f) Axis(velocity_, axis) = 0.0f;
                Axis(position, axis) += Axis(velocity_, axis) * dt;
            } else {
                Axis(velocity_, axis) = 0.0f;
            }
        }
        if (movementType_ == ScrollMovementType::Clamped)
            position += CalculateOffset(view, bounds, position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0.0f) {
        const Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        // Blending smooths out uneven pointer movement; with dt = 0.02 the velocity goes a fifth
        // of the way to the newly measured one.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
    }
    UpdateBounds(view, bounds);
    // A resized viewport or content also counts as a change, not just scrolling.
    if (view != prevViewBounds_ || bounds != prevContentBounds_ || c->anchoredPosition() != prevPosition_) {
        onValueChanged_.Invoke(normalizedPosition());
        prevViewBounds_ = view;
        prevContentBounds_ = bounds;
        prevPosition_ = c->anchoredPosition();
    }
}

// The share of the hidden width lying left of the view: view 0..100 and content -50..250 give 50 /
// 200 = 0.25. Content no wider than the view has no range to divide by, so the answer is 0 or 1.
float ScrollRect::horizontalNormalizedPosition() const {
    Bounds view, bounds;
    UpdateBounds(view, bounds);
    if (bounds.size().x <= view.size().x || Mathf::Approximately(bounds.size().x, view.size().x))
        return view.min().x > bounds.min().x ? 1.0f : 0.0f;
    return (view.min().x - bounds.min().x) / (bounds.size().x - view.size().x);
}

float ScrollRect::verticalNormalizedPosition() const {
    Bounds view, bounds;
    UpdateBounds(view, bounds);
    if (bounds.size().y <= view.size().y || Mathf::Approximately(bounds.size().y, view.size().y))
        return view.min().y > bounds.min().y ? 1.0f : 0.0f;
    return (view.min().y - bounds.min().y) / (bounds.size().y - view.size().y);
}

void ScrollRect::SetNormalizedPosition(const Vector2& v) {
    SetNormalizedPositionOnAxis(v.x, 0);
    SetNormalizedPositionOnAxis(v.y, 1);
}

// The inverse of the getters: for a hidden length of 200, value 0.25 puts the content's lower edge
// 50 before the view's. The horizontal and vertical switches are not consulted, and value is not
// clamped.
void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* c = content_.Get();
    if (!c) return;
    Bounds view, bounds;
    UpdateBounds(view, bounds);
    const float hidden = Axis(bounds.size(), axis) - Axis(view.size(), axis);
    const float contentMin = Axis(view.min(), axis) - value * hidden;
    Vector3 local = c->localPosition();
    const float next = (axis == 0 ? local.x : local.y) + contentMin - Axis(bounds.min(), axis);
    float& current = axis == 0 ? local.x : local.y;
    if (std::fabs(current - next) > 0.01f) {
        current = next;
        c->SetLocalPosition(local);
        // Otherwise leftover inertia would carry the content away from the requested position.
        Axis(velocity_, axis) = 0.0f;
    }
}

void ScrollRect::Visit(FieldVisitor& v) {
    v.Field("content", content_);
    v.Field("viewport", viewport_);
    v.Field("horizontal", horizontal_);
    v.Field("vertical", vertical_);
    v.Field("movementType", movementType_);
    v.Field("elasticity", elasticity_);
    v.Field("inertia", inertia_);
    v.Field("decelerationRate", decelerationRate_);
    v.Field("scrollSensitivity", scrollSensitivity_);
}

}  // namespace Engine
