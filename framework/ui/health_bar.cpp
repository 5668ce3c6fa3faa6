#include "framework/ui/health_bar.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/routines/owner.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace Thornvale::Coreward::UI::Health {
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
}

float HealthBar::GetVisualPercentage(float value) const {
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
    if (maxHealth <= 0.0f) return;
    gameObject().SetActive(true);
    RestartHideTimer();
    Engine::Transform* fill = healthBarTransform.Get();
    if (!fill) return;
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
    punchTween_.Complete();
    punchTween_ = Engine::Tweens::PunchScale(
        *punchTransform, Engine::Vector3(punchForce, punchForce, punchForce), punchDuration, 1, 1.0f);
}

void HealthBar::Hide() {
    healthTween_.Kill();
    hideTween_.Kill();
    gameObject().SetActive(false);
}

void HealthBar::OnDestroy() {
    healthTween_.Kill();
    hideTween_.Kill();
    punchTween_.Kill();
}

}  // namespace Thornvale::Coreward::UI::Health
