/*
 * Turns a template name and a reward into a finished tile: the container makes the object, the
 * tile component is looked up on it, and Setup runs before the caller gets the pointer. The
 * container has to be supplied first, by the constructor or by Inject.
 */
#include "economy/free_rewards/free_reward_asset_factory.h"

#include "engine/core/game_object.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"

namespace Meta::DailyReward {

void FreeRewardAssetFactory::Inject(Engine::Injector& injector) {
    Container = &injector.container();
}

FreeRewardAsset* FreeRewardAssetFactory::Create(const std::string& templateName, Engine::Transform* parent,
                                                std::shared_ptr<const Rewards::RewardType> reward,
                                                FreeRewardAsset::RewardState startState) const {
    if (!Container) {
        Engine::Log::Error("[FreeRewardAssetFactory] No container to make the tile '" + templateName + "'");
        return nullptr;
    }
    Engine::GameObject* made = Container->InstantiateTemplate(templateName, parent);
    FreeRewardAsset* tile = made ? made->GetComponent<FreeRewardAsset>() : nullptr;
    if (!tile) {
        Engine::Log::Error("[FreeRewardAssetFactory] The template '" + templateName +
                           "' makes no reward tile");
        // The object already exists under the parent at this point, so one without a tile
        // component is destroyed instead of staying on screen.
        if (made) made->world().Destroy(made);
        return nullptr;
    }
    tile->Setup(std::move(reward), startState);
    return tile;
}

}  // namespace Meta::DailyReward
