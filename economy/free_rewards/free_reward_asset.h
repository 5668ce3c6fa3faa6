#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "economy/free_rewards/reward_type.h"
#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Meta::DailyReward {

// One reward tile of the free daily reward popup: shows its reward in one of three looks and
// reports presses on its button; what a press means is the popup's decision.
class FreeRewardAsset final : public Engine::Component {
    BOWFOLK_COMPONENT(FreeRewardAsset)

public:
    enum class RewardState : int32_t { Claimed = 0, Active = 1, Inactive = 2 };

    // Holds the reward (kept alive with its settings), fills both looks and starts listening
    // to the claim button.
    void Setup(std::shared_ptr<const Rewards::RewardType> reward, RewardState state);
    // Shows exactly the object of the state.
    void SetState(RewardState state);
    void SetActiveRays(bool active);
    void SetActiveArrow(bool active);
    // Nothing for a tile without an ad icon.
    void SetAdIconActive(bool active);
    // Raises OnClaimReward, whatever the state.
    void ClaimReward();

    const Rewards::RewardType* Reward() const { return _reward.get(); }
    RewardState currentState() const { return _currentState; }
    // Where the reward's logo is, for effects that start from it.
    Engine::Vector3 LogoWorldPoint() const;
    Engine::Event<FreeRewardAsset*>& OnClaimReward() { return onClaimReward_; }

    Engine::Button* claimButton() const { return claimButton_.Get(); }
    Engine::GameObject* arrow() const { return arrow_.Get(); }
    Engine::GameObject* adIcon() const { return adIcon_.Get(); }
    const std::vector<Engine::Ref<Engine::GameObject>>& rays() const { return rays_; }
    Engine::Text* activeRewardText() const { return activeRewardText_.Get(); }

    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::GameObject> claimedState_;
    Engine::Ref<Engine::GameObject> activeState_;
    Engine::Ref<Engine::GameObject> inactiveState_;
    Engine::Ref<Engine::Text> activeRewardText_;
    Engine::Ref<Engine::Text> inactiveRewardText_;
    Engine::Ref<Engine::Image> activeRewardLogo_;
    Engine::Ref<Engine::Image> inactiveRewardLogo_;
    std::vector<Engine::Ref<Engine::GameObject>> rays_;
    Engine::Ref<Engine::GameObject> adIcon_;
    Engine::Ref<Engine::Button> claimButton_;
    Engine::Ref<Engine::GameObject> arrow_;

    std::shared_ptr<const Rewards::RewardType> _reward;
    RewardState _currentState = RewardState::Inactive;
    Engine::Connection claimClick_;
    Engine::Event<FreeRewardAsset*> onClaimReward_;
};

}  // namespace Meta::DailyReward
