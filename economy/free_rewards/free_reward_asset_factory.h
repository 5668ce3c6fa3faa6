#pragma once
#include <memory>
#include <string>

#include "economy/free_rewards/free_reward_asset.h"
#include "engine/di/fwd.h"

namespace Engine {
class Transform;
}

namespace Meta::DailyReward {

// Makes reward tiles from their object template through the scene's container, so that what
// a tile's template injects is filled, and sets each one up.
class FreeRewardAssetFactory {
public:
    FreeRewardAssetFactory() = default;
    explicit FreeRewardAssetFactory(Engine::DiContainer& container) : Container(&container) {}
    void Inject(Engine::Injector& injector);

    // The tile under `parent`, set up with the reward and state; null (after an error line) when
    // the template cannot be made or carries no tile.
    FreeRewardAsset* Create(const std::string& templateName, Engine::Transform* parent,
                            std::shared_ptr<const Rewards::RewardType> reward,
                            FreeRewardAsset::RewardState startState) const;

    Engine::DiContainer* Container = nullptr;
};

}  // namespace Meta::DailyReward
