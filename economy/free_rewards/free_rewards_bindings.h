#pragma once

namespace Engine {
class DiContainer;
}

namespace Meta::DailyReward {

// The application's ChainRewardsCollection: its settings type and instance.
void BindChainRewardsCollection(Engine::DiContainer& container);
// A scene's FreeRewardAssetFactory, one for the scene.
void BindFreeRewardAssetFactory(Engine::DiContainer& container);

}  // namespace Meta::DailyReward
