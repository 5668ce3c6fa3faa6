#pragma once
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/random/random.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace Engine {
class RectTransform;
}

namespace Thornvale::Coreward::UI::Health {

// Bar over a unit's head. It stays out of sight until the unit is hurt, then appears, bumps and
// slides its fill down, and fades away after a while without hits, or immediately on death or a
// reset. The fill width goes through a curve that stretches the ends so nearly-full and
// nearly-empty still read differently.
// A bar with a `healthBar` rectangle is a hero's screen bar instead: made under the battle screen
// and set up with the hero it follows, it sits at the hero's screen point after every frame's
// other work, pops up to 0.7 of its size for a hit, shrinks its bar (and a trailing bar after it)
// to the health left, and shrinks away 0.9 s after Hide.
class HealthBar final : public Engine::Component {
    BOWFOLK_COMPONENT(HealthBar)

public:
    HealthBar();

    // Full health, full fill, hidden.
    void ResetView();
    // Shows the bar and animates the fill to current / max; a non-positive max is ignored.
    // A screen bar only resizes: its bar to the share of maxWidth (0 when max is not above 0,
    // clamped to 0..1) over 0.2 s with a shake, the trailing bar 0.2 s later.
    void ShowDamage(float currentHealth, float maxHealth);
    // Hides the bar now, cancelling the fill tween and the pending hide; a running bump finishes.
    // A screen bar waits 0.9 s and then shrinks to scale 0 over 0.4 s.
    void Hide();

    // --- the hero's screen bar
    // Follows `target`; takes the bar's full size from its rectangle now and starts invisible.
    void Setup(Engine::Transform* target);
    // Scales up to 0.7 over 0.1 s.
    void Show();
    bool IsScreenBar() const { return healthBar.Get() != nullptr; }
    Engine::Transform* target() const { return target_.Get(); }
    float barMaxWidth() const { return maxWidth_; }
    const Engine::Tween& barTween() const { return barTween_; }
    const Engine::Tween& barBackTween() const { return barBackTween_; }
    const Engine::Tween& barShake() const { return barShake_; }
    const Engine::Sequence& hideSequence() const { return hideSequence_; }
    // The screen bar's share of its width for current / max: 0 when max is not above 0.
    static float WidthShare(float currentHealth, float maxHealth);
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
    // The screen bar's rectangle and the trailing one behind it.
    Engine::Ref<Engine::RectTransform> healthBar;
    Engine::Ref<Engine::RectTransform> whiteBar;

    // --- running effects
    const Engine::Tween& healthTween() const { return healthTween_; }
    const Engine::Tween& hideTween() const { return hideTween_; }
    const Engine::Tween& punchTween() const { return punchTween_; }

    void Visit(Engine::FieldVisitor& v) override;

    // The stock curve: keys (0, 0), (0.1, 0.2), (0.9, 0.8), (1, 1), zero tangents.
    static Engine::AnimationCurve DefaultDisplayCurve();

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ResizeScreenBar(float currentHealth, float maxHealth);

    Engine::Ref<Engine::Transform> target_;
    float maxWidth_ = 0.0f;
    float height_ = 0.0f;
    Engine::Tween barTween_;
    Engine::Tween barBackTween_;
    Engine::Tween barShake_;
    // The shake's jolts, off the battle's shared generator.
    Engine::Random shakeRandom_{120};
    Engine::Tween showTween_;
    Engine::Sequence hideSequence_;
    Engine::Tween healthTween_;
    Engine::Tween hideTween_;
    Engine::Tween punchTween_;
};

}  // namespace Thornvale::Coreward::UI::Health
