#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/routines/owned.h"
#include "engine/routines/task.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace Engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Bowfolk::Davizer {
class IRewardService;
}

namespace Bowfolk {

// One range of the roulette's bar: where it lies on the needle's 0..1 track, what it multiplies
// by and the label that shows it.
struct RWRouletteMultiplierSetup {
    Engine::Vector2 SliderRange;
    float Multiplier = 1.0f;
    Engine::Ref<Engine::Text> MultiplierText;

    void Visit(Engine::FieldVisitor& v);
};

// The multiplier roulette of the result screens: a needle sweeps to and fro over the ranges of
// the bar, the reward texts follow the range it is in, and the player claims (the needle stops
// and the multiplier is paid for a free attempt or a rewarded action) or declines (multiplier 1).
// The owner pays; the roulette only reports the result, once per request.
class RWRoulette : public Engine::Component {
    BOWFOLK_COMPONENT(RWRoulette)

public:
    using ResolvedCallback = std::function<void(float multiplier, int32_t reward)>;
    using FreeAttemptCallback = std::function<bool()>;

    // Starts a new request. Bad arguments or ranges log one error and leave the roulette
    // without a request (false): nothing can be claimed or declined until a good Setup.
    bool Setup(int32_t baseReward, std::string rewardPlacement, ResolvedCallback onResolved,
               FreeAttemptCallback tryConsumeFreeAttempt = {});
    bool Setup(int32_t baseReward, int32_t secondaryBaseReward, std::string rewardPlacement,
               ResolvedCallback onResolved, FreeAttemptCallback tryConsumeFreeAttempt = {});
    void SetInputEnabled(bool rewardEnabled, bool declineEnabled);

    Engine::Transform* DeclineButtonTransform() const;
    // The range the needle is in (the first range, with an error, when none holds it).
    const RWRouletteMultiplierSetup* GetCurrentSetup() const;
    float GetCurrentMultiplier() const;
    int32_t CalculateReward(float multiplier) const { return CalculateReward(baseReward_, multiplier); }
    // reward × multiplier to the nearest whole number, halves away from zero, at most int32's
    // largest value.
    static int32_t CalculateReward(int32_t reward, float multiplier);

    // The claim button: stops the needle and pays the range's multiplier after the free attempt
    // or a rewarded action.
    void ClaimReward();
    // The decline button: resolves with multiplier 1 (not while a claim runs).
    void Decline();

    bool configured() const { return configured_; }
    bool busy() const { return busy_; }
    bool resolved() const { return resolved_; }
    float sliderPhase() const { return sliderPhase_; }
    // The needle's place on the bar, 0..1.
    float NeedleValue() const;
    int32_t requestId() const { return requestId_; }
    const std::vector<RWRouletteMultiplierSetup>& setup() const { return setup_; }
    void SetRanges(std::vector<RWRouletteMultiplierSetup> ranges) { setup_ = std::move(ranges); }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Owned<void> Claim();
    // The error text when the ranges cannot be used; empty when they can.
    std::string ValidateRanges() const;
    void RefreshButtons();
    void RefreshRewardValue();
    void RefreshRewardSourceIcon();
    void SetNeedle(float value);
    void CaptureButtonScale();
    void StopSliderStopDelay();
    void StopSelectionAnimation();
    void Resolve(float multiplier);
    Engine::Task<bool> WaitForSliderStop();
    Engine::Task<bool> PlaySelection(const RWRouletteMultiplierSetup& selected);

    std::shared_ptr<Davizer::IRewardService> rewards_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;

    // --- set on the template
    std::vector<RWRouletteMultiplierSetup> setup_;
    Engine::Ref<Engine::Slider> slider_;
    Engine::Ref<Engine::Text> rewardValue_;
    Engine::Ref<Engine::Text> secondaryRewardValue_;
    Engine::Ref<Engine::Button> rewardButton_;
    Engine::Ref<Engine::Button> declineButton_;
    Engine::Ref<Engine::Image> rewardIcon_;
    std::string freeRewardIcon_;
    float sliderUnitsPerSecond_ = 0.5f;
    Engine::AnimationCurve sliderPositionCurve_{{0.0f, 0.0f, 0.0f, 0.0f},
                                                {0.4f, 0.33333334f, 1.4f, 1.4f},
                                                {0.6f, 0.6666667f, 1.4f, 1.4f},
                                                {1.0f, 1.0f, 0.0f, 0.0f}};
    float selectionBumpDuration_ = 0.3f;
    float sliderStopDelay_ = 0.1f;
    float rewardRequestDelay_ = 0.35f;
    float multiplierBumpStrength_ = 0.25f;
    float buttonBumpStrength_ = 0.12f;

    // --- the request
    ResolvedCallback onResolved_;
    FreeAttemptCallback tryConsumeFreeAttempt_;
    std::string rewardPlacement_;
    int32_t baseReward_ = 0;
    int32_t secondaryBaseReward_ = 0;
    int32_t requestId_ = 0;
    float sliderPhase_ = 0.0f;

    // --- the animations
    Engine::Vector3 rewardButtonScale_ = Engine::Vector3(1.0f, 1.0f, 1.0f);
    bool scaleCached_ = false;
    Engine::Vector3 selectedTextScale_ = Engine::Vector3(1.0f, 1.0f, 1.0f);
    Engine::Ref<Engine::Transform> selectedTextTransform_;
    Engine::Sequence selectionSequence_;
    Engine::Tween sliderStopTween_;

    bool configured_ = false;
    bool rewardInputEnabled_ = true;
    bool declineInputEnabled_ = true;
    bool busy_ = false;
    bool waitingForSliderStop_ = false;
    bool resolved_ = false;
    Engine::Connection rewardsUpdated_;
};

}  // namespace Bowfolk
