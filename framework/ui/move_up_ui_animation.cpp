/*
 * Builds sequences that slide a rectangle vertically with an elastic ease: showing lowers it by an
 * offset and brings it back up, hiding moves it down by such an offset. Both work from the
 * anchored position at the moment of the call, and without a rectangle they return an empty
 * sequence.
 */
#include "framework/ui/move_up_ui_animation.h"

#include "engine/serialization/field_visitor.h"

#include "engine/core/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace Thornvale::UI {

namespace {
constexpr float kElasticAmplitude = 0.2f;
constexpr float kElasticPeriod = 1.0f;
}  // namespace

float MoveUpUIAnimation::FrameYOffset() const {
    const Engine::RectTransform* rect = rectTransform_.Get();
    // The offset is a multiple of the rectangle's sizeDelta height: 400 with a yOffset_ of 0.5
    // gives 200.
    return rect ? rect->sizeDelta().y * yOffset_ : 0.0f;
}

Engine::Tween MoveUpUIAnimation::MoveTo(Engine::RectTransform& rect, const Engine::Vector2& end) {
    // The getter and setter run after this call has returned, so they hold a Ref and check it each
    // time.
    Engine::Ref<Engine::RectTransform> ref(&rect);
    Engine::Tween tween = Engine::Tweens::To<Engine::Vector2>(
        world(), [ref] { return ref ? ref->anchoredPosition() : Engine::Vector2(); },
        [ref](const Engine::Vector2& p) {
            if (Engine::RectTransform* r = ref.Get()) r->SetAnchoredPosition(p);
        },
        end, duration_);
    Engine::Tweens::Guard(tween, rect);
    tween.SetEase(Engine::Ease::OutElastic, kElasticAmplitude, kElasticPeriod);
    return tween;
}

Engine::Sequence MoveUpUIAnimation::OnShow() {
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(world());
    Engine::RectTransform* rect = rectTransform_.Get();
    if (!rect) return sequence;
    const Engine::Vector2 end = rect->anchoredPosition();
    // Lowered at once, before the sequence plays: with a resting y of 100 and an offset of 200, it
    // starts at -100 and returns to 100.
    rect->SetAnchoredPosition({end.x, end.y - FrameYOffset()});
    sequence.Append(MoveTo(*rect, end));
    return sequence;
}

Engine::Sequence MoveUpUIAnimation::OnHide() {
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(world());
    Engine::RectTransform* rect = rectTransform_.Get();
    if (!rect) return sequence;
    const Engine::Vector2 from = rect->anchoredPosition();
    sequence.Append(MoveTo(*rect, {from.x, from.y - FrameYOffset()}));
    return sequence;
}

void MoveUpUIAnimation::Visit(Engine::FieldVisitor& v) {
    v.Field("rectTransform", rectTransform_);
    v.Field("duration", duration_);
    v.Field("yOffset", yOffset_);
}

}  // namespace Thornvale::UI
