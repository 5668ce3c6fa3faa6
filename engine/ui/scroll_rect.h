/*
 * Declares the scrolling component, whose members fall into two groups: settings, which Visit
 * passes on, and motion state, which the pointer handlers and LateUpdate share and Visit leaves
 * out. The setters just store their value; its effect shows at the next event or LateUpdate.
 */
#pragma once
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/vector2.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/ui_component.h"
#include "engine/ui/ui_enums.h"

namespace Engine {

// A scroll view: dragging (or scrolling) moves its content inside the viewport, with inertia
// after release and elastic or clamped edges. normalizedPosition is 0..1 per axis (0 = left and
// bottom edges in view). Motion runs in LateUpdate on unscaled time.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    BOWFOLK_COMPONENT(ScrollRect)

public:
    RectTransform* content() const { return content_.Get(); }
    // Velocity and any drag in progress carry over to the new content; call StopMovement first if
    // it should start at rest.
    void SetContent(RectTransform* r) { content_ = r; }
    // The visible area; the scroll view's own rectangle when unset.
    RectTransform* viewport() const { return viewport_.Get(); }
    void SetViewport(RectTransform* r) { viewport_ = r; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    ScrollMovementType movementType() const { return movementType_; }
    void SetMovementType(ScrollMovementType t) { movementType_ = t; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float v) { elasticity_ = v; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool v) { inertia_ = v; }
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float v) { decelerationRate_ = v; }
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float v) { scrollSensitivity_ = v; }
    const Vector2& velocity() const { return velocity_; }
    // In units per second. It moves the content only while no drag is active; during a drag with
    // inertia it is blended towards the pointer's speed.
    void SetVelocity(const Vector2& v) { velocity_ = v; }
    bool isDragging() const { return dragging_; }

    // Measured afresh on each call, once per axis, so keep the result when it is needed
    // repeatedly.
    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(const Vector2& v);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 1); }
    // Ends coasting but neither a drag nor the elastic return, which starts again from zero speed
    // while the content is past an edge.
    void StopMovement() { velocity_ = Vector2::zero(); }
    // Invoked from LateUpdate, so several moves within a frame give one call, and setting the
    // position does not notify at once.
    Event<Vector2>& onValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void Visit(FieldVisitor& v) override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    // Adds a RectTransform to the object if no viewport is set and it has none, even though the
    // method is const.
    RectTransform& viewRect() const;
    // The content's box in viewport space, grown to the viewport when smaller.
    void UpdateBounds(Bounds& view, Bounds& content) const;
    Vector2 CalculateOffset(const Bounds& view, const Bounds& content, const Vector2& delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPositionOnAxis(float value, int axis);
    static float RubberDelta(float overStretching, float viewSize);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    ScrollMovementType movementType_ = ScrollMovementType::Elastic;
    // Smoothing time of the elastic return, in seconds; smaller values snap back faster.
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    // The fraction of velocity left after one second of coasting: 1 would never slow down, 0 stops
    // at once.
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;
    Vector2 velocity_;
    bool dragging_ = false;
    // Cursor in viewport space and content's anchored position, both taken when the drag begins;
    // valid only while dragging_ is true.
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    // The state at the last notification, compared to detect changes; prevPosition_ also serves to
    // measure drag speed.
    Vector2 prevPosition_;
    Bounds prevViewBounds_;
    Bounds prevContentBounds_;
    Event<Vector2> onValueChanged_;
};

}  // namespace Engine
