#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"
#include "meta/daily_rewards/daily_rewards_settings.h"
#include "meta/daily_rewards/ui/day_node_view_state.h"

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace Engine
namespace Bowfolk {
class LevelService;
}
namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}
namespace Thornvale::Bowfolk::UI {
class RewardParticles;
class RewardParticlesClip;
}  // namespace Thornvale::Bowfolk::UI

namespace Thornvale::Bowfolk::Meta::DailyRewards {

class RewardBoxView;

// One day of the calendar window: "Day N", its reward, and the look of its state. Taking the day
// plays a short animation with flying coins or gems, a vibration and a sound.
class DayNodeView final : public Engine::Component {
    BOWFOLK_COMPONENT(DayNodeView)

public:
    using ClickCallback = std::function<void(DayNodeView&)>;

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    // `dayNode` is an entry of the settings' day list: its place there names the day.
    void Setup(const DailyRewardsSettings::DayNode& dayNode, DayNodeViewState state, ClickCallback callback);
    // An unknown state raises std::out_of_range.
    void SetState(DayNodeViewState state);
    // The claim animation as one sequence, bound to this node.
    Engine::Sequence PlayClaimAnimation();

    const DailyRewardsSettings::DayNode& DayNode() const { return dayNode_; }
    DayNodeViewState State() const { return state_; }
    // The reward the node shows, gold already scaled by the land as the calendar grants it.
    const DailyRewardsSettings::Reward& ShownReward() const { return shownReward_; }
    RewardBoxView* rewardBox() const { return rewardBox_.Get(); }
    Engine::Button* button() const { return button_.Get(); }
    // The coins or gems the last claim sent flying; null when it sent none.
    const std::shared_ptr<Thornvale::Bowfolk::UI::RewardParticlesClip>& lastClaimParticles() const {
        return lastClaimParticles_;
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<DailyRewardsSettings> Settings() const;
    void PlayRewardParticles();
    void PlayClaimFeedback();

    std::shared_ptr<Thornvale::Settings::ISettingsInstance<DailyRewardsSettings>> settings_;
    std::shared_ptr<::Bowfolk::LevelService> levels_;
    std::shared_ptr<Thornvale::Bowfolk::UI::RewardParticles> particles_;

    Engine::Ref<Engine::Text> label_;
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::GameObject> unclaimedLabel_;
    Engine::Ref<Engine::GameObject> claimButtonRect_;
    Engine::Ref<Engine::CanvasGroup> claimedGroup_;
    Engine::Ref<Engine::GameObject> claimedArrow_;
    Engine::Ref<RewardBoxView> rewardBox_;
    float claimDuration_ = 0.3f;

    DailyRewardsSettings::DayNode dayNode_;
    DailyRewardsSettings::Reward shownReward_;
    DayNodeViewState state_ = DayNodeViewState::Unavailable;
    Engine::Vector3 arrowScale_ = Engine::Vector3(1.0f, 1.0f, 1.0f);
    ClickCallback callback_;
    Engine::Connection clicked_;
    Engine::Sequence claim_;
    std::shared_ptr<Thornvale::Bowfolk::UI::RewardParticlesClip> lastClaimParticles_;
};

}  // namespace Thornvale::Bowfolk::Meta::DailyRewards
