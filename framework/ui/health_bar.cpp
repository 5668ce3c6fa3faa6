/*
 * Runs two kinds of bar through one component, told apart by whether healthBar is set. The
 * over-head bar switches its object on for a hit, tweens the fill's x scale and restarts a timer
 * that ends in Hide. The screen bar shows and hides through its own scale, and its rectangles are
 * sized from the full size Setup read, so Setup must come before its first ShowDamage. The effects
 * keep their handles so that later calls can kill or complete them, and OnDestroy kills them all.
 */
#include "framework/ui/health_bar.h"

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/routines/owner.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/rect_tweens.h"

namespace Thornvale::Coreward::UI::Health {

namespace {
// The hero's screen bar.
constexpr float kShownScale = 0.7f;
constexpr float kShowTime = 0.1f;
constexpr float kResizeTime = 0.2f;
constexpr float kShakeTime = 0.5f;
constexpr int kShakeVibrato = 50;
constexpr float kShakeRandomness = 180.0f;
constexpr float kHideWait = 0.9f;
constexpr float kHideTime = 0.4f;
}  // namespace

// Each outer tenth of health takes 20 percent of the fill, and the 80 percent between them share
// the other 60.
Engine::AnimationCurve HealthBar::DefaultDisplayCurve() {
    return Engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f},
                                   {0.1f, 0.2f, 0.0f, 0.0f},
                                   {0.9f, 0.8f, 0.0f, 0.0f},
                                   {1.0f, 1.0f, 0.0f, 0.0f}});
}

HealthBar::HealthBar() : healthDisplayCurve(DefaultDisplayCurve()) {}

void HealthBar::Visit(Engine::FieldVisitor& v) {
    v.Field("punchEnabled", punchEnabled);
    v.Field("punchTransform", punchTransform);
    v.Field("punchForce", punchForce);
    v.Field("punchDuration", punchDuration);
    v.Field("healthBarTransform", healthBarTransform);
    v.Field("healthPercentage", healthPercentage);
    Engine::VisitValue(v, "healthDisplayCurve", healthDisplayCurve);
    v.Field("healthChangeDuration", healthChangeDuration);
    v.Field("hideDelay", hideDelay);
    v.Field("healthBar", healthBar);
    v.Field("whiteBar", whiteBar);
}

float HealthBar::WidthShare(float currentHealth, float maxHealth) {
    // The negated test also turns away a NaN maximum, which maxHealth <= 0 would let through. 30
    // of 120 gives 0.25; 150 of 120 is clamped to 1.
    if (!(maxHealth > 0.0f) || std::isnan(currentHealth)) return 0.0f;
    return Engine::Mathf::Clamp01(currentHealth / maxHealth);
}

void HealthBar::Setup(Engine::Transform* target) {
    target_ = target;
    if (Engine::RectTransform* bar = healthBar.Get()) {
        // The size read here counts as full health, so calling Setup on an already shrunken bar
        // would make that its new full width.
        maxWidth_ = bar->sizeDelta().x;
        height_ = bar->sizeDelta().y;
    }
    transform().SetLocalScale(Engine::Vector3::zero());
    // Places the bar now instead of leaving it at its old position until the next LateUpdate.
    LateUpdate();
}

void HealthBar::Show() {
    if (!IsScreenBar()) {
        gameObject().SetActive(true);
        return;
    }
    showTween_.Kill();
    showTween_ = Engine::Tweens::Scale(transform(), kShownScale, kShowTime).SetEase(Engine::Ease::InCirc);
}

void HealthBar::ResizeScreenBar(float currentHealth, float maxHealth) {
    Engine::RectTransform* bar = healthBar.Get();
    if (!bar) return;
    if (barTween_.IsActive()) {
        barTween_.Kill();
        barBackTween_.Kill();
    }
    // Runs the old shake to its end, so the new one does not start from an anchor still jolted
    // aside.
    if (barShake_.IsActive()) barShake_.Complete();
    // With a full width of 200, 30 of 120 health gives 0.25 * 200 = 50; the height stays as Setup
    // read it.
    const Engine::Vector2 size(WidthShare(currentHealth, maxHealth) * maxWidth_, height_);
    barTween_ = Thornvale::UI::RectTweens::SizeTo(*bar, size, kResizeTime).SetEase(Engine::Ease::OutQuad);
    barShake_ =
        Thornvale::UI::RectTweens::ShakeAnchor(*bar, kShakeTime, Engine::Vector2(0.0f, 5.0f), kShakeVibrato,
                                               kShakeRandomness, true, true, shakeRandom_);
    // The trailing bar waits out the front bar's resize and then takes as long itself, reaching
    // the new width 0.4 s after the hit.
    if (Engine::RectTransform* white = whiteBar.Get())
        barBackTween_ = Thornvale::UI::RectTweens::SizeTo(*white, size, kResizeTime)
                            .SetDelay(kResizeTime)
                            .SetEase(Engine::Ease::InQuad);
}

void HealthBar::LateUpdate() {
    Engine::Transform* target = target_.Get();
    if (!target || !IsScreenBar()) return;
    const Engine::Camera* camera = Engine::Camera::main(world());
    if (!camera) return;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(target->position());
    // The battle screen is an overlay canvas: its world units are screen pixels.
    transform().SetPosition(Engine::Vector3(screen.x, screen.y, 0.0f));
}

float HealthBar::GetVisualPercentage(float value) const {
    // An empty curve leaves the fraction as it is; the clamp catches a curve that leaves 0..1.
    if (healthDisplayCurve.length() > 0) value = healthDisplayCurve.Evaluate(value);
    return Engine::Mathf::Clamp01(value);
}

void HealthBar::SetHealthScale(float value) {
    Engine::Transform* fill = healthBarTransform.Get();
    if (!fill) return;
    Engine::Vector3 scale = fill->localScale();
    scale.x = GetVisualPercentage(value);
    fill->SetLocalScale(scale);
}

void HealthBar::ResetView() {
    healthPercentage = 1.0f;
    SetHealthScale(1.0f);
    Hide();
}

void HealthBar::ShowDamage(float currentHealth, float maxHealth) {
    if (IsScreenBar()) {
        ResizeScreenBar(currentHealth, maxHealth);
        return;
    }
    if (maxHealth <= 0.0f) return;
    // Activation and the timer come before the fill check, so a bar without a fill still appears
    // and hides again.
    gameObject().SetActive(true);
    RestartHideTimer();
    Engine::Transform* fill = healthBarTransform.Get();
    if (!fill) return;
    // Stores the true fraction; only the fill's scale goes through the curve. With the stock
    // curve, 108 of 120 stores 0.9 and shows 0.8.
    healthPercentage = Engine::Mathf::Clamp01(currentHealth / maxHealth);
    // A second hit carries on from wherever the first one's animation had got to.
    healthTween_.Kill();
    healthTween_ = Engine::Tweens::ScaleX(*fill, GetVisualPercentage(healthPercentage), healthChangeDuration)
                       .SetEase(Engine::Ease::OutQuad);
    PunchAnimation();
}

void HealthBar::RestartHideTimer() {
    hideTween_.Kill();
    // Real time: the bar still hides while the battle runs slowed down or paused.
    hideTween_ =
        Engine::Tweens::DelayedCall(world(), hideDelay, Engine::Owner(*this).Bind([this] { Hide(); }), true);
}

void HealthBar::PunchAnimation() {
    if (!punchEnabled) return;
    if (!punchTransform) punchTransform = &transform();
    // Finishing the old punch first lets the scale settle, so quick hits do not build on a
    // half-punched size.
    punchTween_.Complete();
    punchTween_ = Engine::Tweens::PunchScale(
        *punchTransform, Engine::Vector3(punchForce, punchForce, punchForce), punchDuration, 1, 1.0f);
}

void HealthBar::Hide() {
    if (IsScreenBar()) {
        // While one hide is running, further calls neither restart its wait nor add a second
        // shrink.
        if (hideSequence_.IsActive()) return;
        hideSequence_ = Engine::Tweens::CreateSequence(world());
        hideSequence_.AppendInterval(kHideWait).Append(
            Engine::Tweens::Scale(transform(), 0.0f, kHideTime).SetEase(Engine::Ease::InCirc));
        hideSequence_.SetLink(gameObject());
        return;
    }
    healthTween_.Kill();
    hideTween_.Kill();
    gameObject().SetActive(false);
}

void HealthBar::OnDestroy() {
    barTween_.Kill();
    barBackTween_.Kill();
    barShake_.Kill();
    showTween_.Kill();
    hideSequence_.Kill();
    healthTween_.Kill();
    hideTween_.Kill();
    punchTween_.Kill();
}

}  // namespace Thornvale::Coreward::UI::Health
