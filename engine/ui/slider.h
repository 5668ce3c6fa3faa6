/*
 * Declares a selectable control whose value lies between two limits. The value setters meet in Set
 * and differ only in whether listeners are told. Limits, direction and rectangles may change at
 * run time, and their setters bring the visuals up to date themselves.
 */
#pragma once
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace Engine {

// A value between min and max picked by pressing or dragging along the control; it moves a fill
// rectangle and a handle to match.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    BOWFOLK_COMPONENT(Slider)

public:
    float minValue() const { return minValue_; }
    void SetMinValue(float v);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection d);
    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    Event<float>& onValueChanged() { return onValueChanged_; }
    RectTransform* fillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override {
        // The press itself already moves the value, so the drag follows at once instead of waiting
        // for the pointer to travel the threshold.
        eventData.useDragThreshold = false;
    }

    void Visit(FieldVisitor& v) override;

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    // 0 for x, 1 for y.
    int axis() const;
    bool reversed() const;

    // May be greater than maxValue_; ClampValue sorts the two.
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    // Optional, like the handle: a null reference is passed over when the visuals are updated.
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    Event<float> onValueChanged_;
};

}  // namespace Engine
