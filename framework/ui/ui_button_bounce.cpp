/*
 * Plays a two-step scale tween on the rect each time the button is clicked. Awake subscribes to
 * the button, PlayBounce replaces any running tween with a new one, and disabling or destroying
 * the component kills what is left.
 */
#include "framework/ui/ui_button_bounce.h"

#include "engine/serialization/field_visitor.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/ui/ease_field.h"

namespace Thornvale::UI {

namespace {
constexpr float kValidatedPressedScale = 0.92f;
}  // namespace

void UIButtonBounce::Awake() {
    // A bounce added to a button without naming one bounces that button, as the editor sets it.
    if (!button_) button_ = gameObject().GetComponent<Engine::Button>();
    if (Engine::Button* button = button_.Get()) {
        connections_.Add(button->onClick().Subscribe([this] { PlayBounce(); }));
    }
}

void UIButtonBounce::OnDisable() {
    KillTween();
}

void UIButtonBounce::OnDestroy() {
    KillTween();
}

void UIButtonBounce::KillTween() {
    if (tween_.IsActive()) tween_.Kill();
    tween_ = Engine::Sequence();
}

void UIButtonBounce::PlayBounce() {
    Engine::RectTransform* rect = rectTransform_.Get();
    if (!rect) return;
    // Both steps aim at multiples of baseScale_, not of the current scale, so fast clicks that cut
    // a bounce short do not shrink the button further each time.
    KillTween();
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(world());
    // The argument is the inverse of the field: respecting the time scale passes false.
    sequence.SetUpdate(!respectTimeScale_);
    sequence.SetLink(gameObject());
    // With the defaults the scale goes from 1 to 0.9 in 0.08 s, then back to 1 in 0.12 s.
    sequence.Append(
        Engine::Tweens::Scale(*rect, baseScale_ * pressedScale_, shrinkDuration_).SetEase(shrinkEase_));
    sequence.Append(Engine::Tweens::Scale(*rect, baseScale_, expandDuration_).SetEase(expandEase_));
    tween_ = sequence;
}

void UIButtonBounce::Validate() {
    if (!button_) button_ = gameObject().GetComponent<Engine::Button>();
    if (!rectTransform_) rectTransform_ = gameObject().GetComponent<Engine::RectTransform>();
    if (pressedScale_ <= 0.0f) pressedScale_ = kValidatedPressedScale;
}

void UIButtonBounce::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
    v.Field("rectTransform", rectTransform_);
    v.Field("respectTimeScale", respectTimeScale_);
    v.Field("pressedScale", pressedScale_);
    v.Field("shrinkDuration", shrinkDuration_);
    v.Field("expandDuration", expandDuration_);
    VisitEase(v, "shrinkEase", shrinkEase_);
    VisitEase(v, "expandEase", expandEase_);
    v.Field("baseScale", baseScale_);
}

}  // namespace Thornvale::UI
