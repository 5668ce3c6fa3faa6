#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"
#include "meta/daily_rewards/daily_rewards_settings.h"

namespace Engine {
class Image;
class Text;
class ParticleSystem;
}  // namespace Engine

namespace Thornvale::Bowfolk::Meta::DailyRewards {

// The reward of one day in the calendar window: its icon, its count ("Box" for a chest) and, while
// it can be taken, a pulsing icon with a glow.
class RewardBoxView final : public Engine::Component {
    BOWFOLK_COMPONENT(RewardBoxView)

public:
    void Setup(const DailyRewardsSettings::Reward& reward, const std::string& sprite);
    void StartAvailableAnimation();
    void StopAvailableAnimation();
    // "Box" for a chest, else the quantity in its short form ("300", "1.5K").
    static std::string GetQuantity(const DailyRewardsSettings::Reward& reward);

    const DailyRewardsSettings::Reward& Reward() const { return reward_; }
    Engine::Text* Label() const { return label_.Get(); }
    Engine::Image* Icon() const { return icon_.Get(); }
    bool IsPulsing() const;

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ResetIconScale();

    Engine::Ref<Engine::Image> icon_;
    Engine::Ref<Engine::Text> label_;
    Engine::Ref<Engine::ParticleSystem> availableVFX_;
    float pulsationDuration_ = 0.6f;
    float pulsationScale_ = 1.12f;
    Engine::AnimationCurve pulsationCurve_;

    DailyRewardsSettings::Reward reward_;
    Engine::Sequence pulsation_;
    Engine::Vector3 iconScale_ = Engine::Vector3(1.0f, 1.0f, 1.0f);
};

}  // namespace Thornvale::Bowfolk::Meta::DailyRewards
