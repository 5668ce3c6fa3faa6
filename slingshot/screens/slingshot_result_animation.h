#pragma once
#include <functional>

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "framework/ui/ui_screen_animation.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
}  // namespace Engine

namespace SlingshotGame {

class SlingshotDistanceText;
class SlingshotLevelProgressBar;
class SlingshotUIRewardsResult;

// The result screens' staged reveal: the panel comes in, the distance counts up while the
// progress bar fills, the best distance and the rewards pop in one by one, then the buttons.
// Everything runs on unscaled time, so the steering's slow motion never slows it.
class SlingshotResultAnimation final : public Thornvale::UI::UIScreenAnimation {
    BOWFOLK_COMPONENT(SlingshotResultAnimation)

public:
    void Configure(SlingshotDistanceText* distance, SlingshotLevelProgressBar* progress,
                   SlingshotUIRewardsResult* rewards, Engine::Transform* defaultButtons,
                   Engine::Transform* rewardedButtons, Engine::Transform* rewardedContinue, bool showRewardedLayout,
                   std::function<void()> onRewardedGroupRevealed);
    Engine::Sequence OnShow() override;
    Engine::Sequence OnHide() override;
    // Kills the rays' turn and the bonus button's pulse, and gives the button its scale back.
    void StopLoopingEffects();

    bool pulsing() const { return pulse_.IsActive(); }
    bool raysTurning() const { return raysTurn_.IsActive(); }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Target {
        Engine::Ref<Engine::Transform> transform;
        Engine::Vector3 scale = Engine::Vector3::one();
        void Capture(Engine::Transform* t);
        void Hide() const;
        Engine::Transform* get() const { return transform.Get(); }
    };

    void CapturePose();
    Engine::Tween PopIn(const Target& target) const;
    void StartPulse();
    void KillSequence();

    // --- settings
    float appearanceDuration_ = 0.35f;
    float revealDuration_ = 0.36f;
    float distanceCountDuration_ = 0.85f;
    float progressFillDuration_ = 0.8f;
    float contentDelay_ = 0.14f;
    float progressDelay_ = 0.22f;
    float sectionDelay_ = 0.12f;
    float rewardStagger_ = 0.16f;
    float buttonDelay_ = 0.32f;
    float buttonBetweenDelay_ = 0.95f;
    float closeDuration_ = 0.2f;
    float verticalOffset_ = 80.0f;
    float raysRotationDuration_ = 18.0f;
    float pulseScale_ = 1.15f;
    float pulseDuration_ = 0.2f;
    float pulsePause_ = 0.8f;

    // --- parts
    Engine::Ref<Engine::CanvasGroup> canvasGroup_;
    Engine::Ref<Engine::RectTransform> panel_;
    Engine::Ref<Engine::Transform> header_;
    Engine::Ref<Engine::Transform> rays_;
    Engine::Ref<Engine::Transform> doubleRewardButton_;

    // --- captured once
    bool poseCaptured_ = false;
    Engine::Vector2 panelPosition_;
    Engine::Vector3 panelScale_ = Engine::Vector3::one();
    float visibleAlpha_ = 1.0f;
    Engine::Vector3 headerScale_ = Engine::Vector3::one();
    Engine::Vector3 buttonScale_ = Engine::Vector3::one();
    Engine::Quaternion raysRotation_;

    // --- set by Configure
    Engine::Ref<SlingshotDistanceText> distance_;
    Engine::Ref<SlingshotLevelProgressBar> progress_;
    Engine::Ref<SlingshotUIRewardsResult> rewards_;
    Target distanceTarget_, bestTarget_, progressTarget_, defaultGroup_, rewardedGroup_, rewardedContinue_;
    bool showRewardedLayout_ = false;
    std::function<void()> onRewardedGroupRevealed_;

    Engine::Sequence sequence_;
    Engine::Tween raysTurn_;
    Engine::Sequence pulse_;
};

}  // namespace SlingshotGame
