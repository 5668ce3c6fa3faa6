/*
 * Turns a press or drag into a value, and the value into the anchors of a fill and a handle.
 * Pointer events go through UpdateDrag to a fraction of the track, then through SetNormalizedValue
 * to Set, which clamps, stores, updates the visuals and then calls the listeners. Changing a limit
 * or the whole-number switch runs the stored value through Set again, so it follows the new rule
 * at once.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_fields.h"

namespace Engine {

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Visit hands out the fields without clamping, so a value read from data is brought into range
    // here, without calling listeners.
    Set(value_, false);
    UpdateVisuals();
}

int Slider::axis() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

// Sorts the two limits first, so a minimum above the maximum still gives a range. With limits 0
// and 10 and whole numbers on, 12 becomes 10 and 3.7 becomes 4.
float Slider::ClampValue(float v) const {
    float c = Mathf::Clamp(v, Mathf::Min(minValue_, maxValue_), Mathf::Max(minValue_, maxValue_));
    if (wholeNumbers_) c = Mathf::Round(c);
    return c;
}

void Slider::Set(float v, bool notify) {
    const float clamped = ClampValue(v);
    // An unchanged value still updates the visuals, because a limit may have moved and changed its
    // fraction.
    if (clamped == value_) {
        UpdateVisuals();
        return;
    }
    value_ = clamped;
    UpdateVisuals();
    if (notify) onValueChanged_.Invoke(value_);
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
}
void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}
void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (minValue_ == maxValue_) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, v));
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    // At a fraction of 0.25 a left-to-right fill spans x from 0 to 0.25 and a right-to-left one
    // from 0.75 to 1; the other axis stays full.
    if (RectTransform* fill = fillRect_.Get()) {
        Vector2 min = Vector2::zero(), max = Vector2::one();
        if (reversed())
            (a == 0 ? min.x : min.y) = 1.0f - n;
        else
            (a == 0 ? max.x : max.y) = n;
        fill->SetAnchors(min, max);
    }
    // Both anchors on the axis meet at the value's point, so the handle marks a position instead
    // of covering a span.
    if (RectTransform* handle = handleRect_.Get()) {
        Vector2 min = Vector2::zero(), max = Vector2::one();
        const float at = reversed() ? 1.0f - n : n;
        (a == 0 ? min.x : min.y) = at;
        (a == 0 ? max.x : max.y) = at;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The handle's parent (or the fill's, or the slider itself) is the track the value runs along.
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect_.Get()) track = dynamic_cast<RectTransform*>(h->parent());
    if (!track)
        if (RectTransform* f = fillRect_.Get()) track = dynamic_cast<RectTransform*>(f->parent());
    if (!track) track = &EnsureRectTransform(gameObject());
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position,
                                                                  eventData.pressEventCamera, local))
        return;
    const Rect r = track->rect();
    const int a = axis();
    const float size = a == 0 ? r.width : r.height;
    if (size <= 0.0f) return;
    // With r.x at -100, a width of 200 and local.x at -40, n is 0.3, or 0.7 when reversed. A
    // pointer beyond the track gives 0 or 1.
    float n = Mathf::Clamp01(((a == 0 ? local.x - r.x : local.y - r.y)) / size);
    if (reversed()) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Tested on every drag event, since the control may be disabled while the button is still
    // held.
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::Visit(FieldVisitor& v) {
    Selectable::Visit(v);
    v.Field("minValue", minValue_);
    v.Field("maxValue", maxValue_);
    v.Field("wholeNumbers", wholeNumbers_);
    v.Field("value", value_);
    v.Field("direction", direction_);
    v.Field("fillRect", fillRect_);
    v.Field("handleRect", handleRect_);
}

}  // namespace Engine
