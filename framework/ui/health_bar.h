#pragma once
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"

namespace Thornvale::Coreward::UI::Health {

// Bar over a unit's head. It stays out of sight until the unit is hurt, then appears, bumps and
// slides its fill down, and fades away after a while without hits, or immediately on death or a
// reset. The fill width goes through a curve that stretches the ends so nearly-full and
// nearly-empty still read differently.
class HealthBar final : public Engine::Component {
    BOWFOLK_COMPONENT(HealthBar)

public:
    HealthBar();

    // Full health, full fill, hidden.
    void ResetView();
    // Shows the bar and animates the fill to current / max; a non-positive max is ignored.
    void ShowDamage(float currentHealth, float maxHealth);
    // Hides the bar now, cancelling the fill tween and the pending hide; a running bump finishes.
    void Hide();
    // Sets the fill at once to the shown fraction of `value`; nothing without a fill object.
    void SetHealthScale(float value);
    // The shown fraction (0..1) of a health fraction, through the display curve.
    float GetVisualPercentage(float value) const;
    // Hides the bar after hideDelay seconds of real time, from now.
    void RestartHideTimer();
    // The scale punch, when enabled.
    void PunchAnimation();

    // --- settings
    bool punchEnabled = false;
    // The bar's own object when not set.
    Engine::Ref<Engine::Transform> punchTransform;
    float punchForce = 0.1f;
    float punchDuration = 0.3f;
    // The fill; its local width scale shows the health.
    Engine::Ref<Engine::Transform> healthBarTransform;
    float healthPercentage = 1.0f;
    Engine::AnimationCurve healthDisplayCurve;
    float healthChangeDuration = 0.25f;
    float hideDelay = 2.0f;

    // --- running effects
    const Engine::Tween& healthTween() const { return healthTween_; }
    const Engine::Tween& hideTween() const { return hideTween_; }
    const Engine::Tween& punchTween() const { return punchTween_; }

    void Visit(Engine::FieldVisitor& v) override;

    // The stock curve: keys (0, 0), (0.1, 0.2), (0.9, 0.8), (1, 1), zero tangents.
    static Engine::AnimationCurve DefaultDisplayCurve();

protected:
    void OnDestroy() override;

private:
    Engine::Tween healthTween_;
    Engine::Tween hideTween_;
    Engine::Tween punchTween_;
};

}  // namespace Thornvale::Coreward::UI::Health
