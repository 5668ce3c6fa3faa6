/*
 * Fills a container with what the free rewards need, in two separate steps: one for the chain
 * collection's settings, one for the tile factory.
 */
#include "economy/free_rewards/free_rewards_bindings.h"

#include <memory>

#include "economy/free_rewards/chain_rewards_collection.h"
#include "economy/free_rewards/free_reward_asset_factory.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "persistence/settings/settings_instance.h"
#include "persistence/settings/settings_type_registry.h"

namespace Meta::DailyReward {

void BindChainRewardsCollection(Engine::DiContainer& container) {
    auto types = std::make_shared<Thornvale::Settings::SettingsTypeRegistry>();
    // The registry is filled before it is bound, so whoever resolves it finds the collection's
    // type already known.
    types->Register<ChainRewardsCollection>();
    container.Bind<Thornvale::Settings::SettingsTypeRegistry>().FromInstance(types);
    Thornvale::Settings::BindSettingsInstance<ChainRewardsCollection>(container);
}

void BindFreeRewardAssetFactory(Engine::DiContainer& container) {
    // AsSingle shares one factory among all who resolve it from this container.
    container.Bind<FreeRewardAssetFactory>().AsSingle();
}

}  // namespace Meta::DailyReward
