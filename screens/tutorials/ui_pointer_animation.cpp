/*
 * Builds one tap as a sequence of tweens and repeats it inside an outer sequence. Awake has to run
 * first, as it takes the picture's colour and transform that StartAnimation works with. The outer
 * sequence is the one that is tested and killed, so starting, stopping and destroying all go
 * through it.
 */
#include "screens/tutorials/ui_pointer_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/color_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace Bowfolk {

namespace {

constexpr float kShakeStrength = 0.2f;
constexpr int kShakeVibrato = 15;
constexpr float kShakeRandomness = 90.0f;
constexpr float kRoundPause = 0.1f;

Engine::Color WithAlpha(Engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

// A turn about the screen's normal.
Engine::Vector3 Tilt(float degrees) {
    return {0.0f, 0.0f, degrees};
}

}  // namespace

// The colour is read before any tween changes it; it is what the press flash returns to and what
// the invisible state is made from.
void UIPointerAnimation::Awake() {
    if (Engine::Image* image = image_.Get()) {
        startColor_ = image->color();
        pointerTransform_ = &image->transform();
    }
}

bool UIPointerAnimation::IsPlaying() const {
    return showSequence_.IsActive();
}

// Two halves make up one press: with a press duration of 0.4 the colour takes 0.2 to reach the
// press colour and 0.2 to return, as long as the shake it is joined to.
Engine::Sequence UIPointerAnimation::ColorPulse(Engine::Image& image) const {
    Engine::Sequence pulse = Engine::Tweens::CreateSequence(world());
    pulse.Append(
        Engine::Tweens::ToColor(image, pressColor_, pressDuration_ * 0.5f).SetEase(Engine::Ease::OutCubic));
    pulse.Append(
        Engine::Tweens::ToColor(image, startColor_, pressDuration_ * 0.5f).SetEase(Engine::Ease::OutCubic));
    return pulse;
}

void UIPointerAnimation::StartAnimation(int loops) {
    // A running round is killed first, or two sequences would drive the same picture.
    if (showSequence_.IsActive()) showSequence_.Kill();
    Engine::Image* image = image_.Get();
    Engine::Transform* pointer = pointerTransform_.Get();
    if (!image || !pointer) return;
    // A round killed midway leaves the pointer turned or scaled, so the pose is reset before the
    // new tweens are built.
    pointer->SetLocalRotation(Engine::Quaternion::identity());
    pointer->SetLocalScale(Engine::Vector3::one());
    image->SetColor(WithAlpha(startColor_, 0.0f));
    pointer->SetLocalEulerAngles(Tilt(upRotationAngle_));

    // With the default durations a round takes 0.4 to show, 0.4 to press, 0.4 to shake, 0.4 to
    // lift, 0.2 to hide and 0.1 of pause, 1.9 in all.
    tapSequence_ = Engine::Tweens::CreateSequence(world());
    tapSequence_.Append(Engine::Tweens::Fade(*image, 1.0f, showDuration_));
    tapSequence_.Append(Engine::Tweens::LocalRotate(*pointer, Tilt(pressRotationAngle_), pressDuration_));
    tapSequence_.SetEase(Engine::Ease::OutCubic);
    tapSequence_.Append(Engine::Tweens::ShakeScale(*pointer, pressDuration_, kShakeStrength, kShakeVibrato,
                                                   kShakeRandomness, true,
                                                   Engine::ShakeRandomnessMode::Full));
    // Joined, not appended, so the flash runs together with the shake and adds no time to the
    // round.
    tapSequence_.Join(ColorPulse(*image));
    tapSequence_.Append(Engine::Tweens::LocalRotate(*pointer, Tilt(upRotationAngle_), upDuration_)
                            .SetEase(Engine::Ease::OutCubic));
    tapSequence_.Append(Engine::Tweens::Fade(*image, 0.0f, hideDuration_));
    tapSequence_.AppendInterval(kRoundPause);

    showSequence_ = Engine::Tweens::CreateSequence(world());
    showSequence_.Append(tapSequence_);
    // The round ends tilted up and transparent, just as it began, so a restart shows no jump.
    showSequence_.SetLoops(loops, Engine::LoopType::Restart);
    showSequence_.SetLink(gameObject());
}

void UIPointerAnimation::StopAnimation() {
    if (showSequence_.IsActive()) showSequence_.Kill();
    // Killing leaves the picture at whatever alpha it had reached, so it is hidden here; rotation
    // and scale wait for the next start.
    if (Engine::Image* image = image_.Get()) image->SetColor(WithAlpha(startColor_, 0.0f));
}

void UIPointerAnimation::OnDestroy() {
    if (showSequence_.IsActive()) showSequence_.Kill();
}

void UIPointerAnimation::Visit(Engine::FieldVisitor& v) {
    v.Field("image", image_);
    v.Field("showDuration", showDuration_);
    v.Field("hideDuration", hideDuration_);
    v.Field("pressDuration", pressDuration_);
    v.Field("upDuration", upDuration_);
    v.Field("upRotationAngle", upRotationAngle_);
    v.Field("pressRotationAngle", pressRotationAngle_);
    v.Field("pressColor", pressColor_);
}

}  // namespace Bowfolk
