#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/event.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"

namespace Engine {
class Prefs;
}
namespace Thornvale::Wallet {
class IWallet;
}
namespace Thornvale::Bowfolk::Save {
class BalanceSave;
class EconomySave;
class GameProgressSave;
class GameStagesSave;
}  // namespace Thornvale::Bowfolk::Save

namespace Bowfolk {
class LevelController;
class LevelService;
namespace Loader {
class ContentLoader;
}
}  // namespace Bowfolk

namespace Bowfolk {

// Moves the player from one land to the next while the islands map is open: preloads the land's
// castle and theme, resets the per-land progress when the new land is claimed, keeps a land
// reward until the player leaves and then loads the next battle. One per islands scene.
class SwitchIslandsService : public Engine::IInitializable {
public:
    explicit SwitchIslandsService(Engine::Injector& injector);
    // Outside a container (tests, benchmarks).
    SwitchIslandsService(std::shared_ptr<LevelService> levelService,
                         std::shared_ptr<LevelController> levelController,
                         std::shared_ptr<Loader::ContentLoader> contentLoader,
                         std::shared_ptr<Thornvale::Wallet::IWallet> wallet,
                         std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economySave,
                         std::shared_ptr<Thornvale::Bowfolk::Save::BalanceSave> balanceSave,
                         std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> gameStagesSave,
                         std::shared_ptr<Thornvale::Bowfolk::Save::GameProgressSave> gameProgressSave,
                         std::shared_ptr<Engine::Prefs> prefs);

    void Initialize() override;
    // Starts loading the current land's player castle and theme, so the battle after the map
    // comes up at once. A pack without a player castle is one error line and no castle preload.
    void LoadData();
    // Keeps a land reward for LeaveMap and resets the upgrade levels.
    void RewardClaimed(int32_t money, int32_t tokens);
    // Upgrade levels and the difficulty counter back to 0.
    void ResetArmyLevels();
    // The full per-land reset, the preferences written out; once done, the map does not come back
    // for this land.
    void ClearPrefs();
    void AddCurrencies(int32_t money, int32_t tokens);
    // Credits the kept reward (nothing without a claim) and loads the current level's battle.
    void LeaveMap();

    int32_t pack() const { return pack_; }
    int32_t money() const { return money_; }
    int32_t tokens() const { return tokens_; }
    Engine::Event<>& OnRewardClaimed() { return rewardClaimed_; }

private:
    std::shared_ptr<LevelService> LevelService_;
    std::shared_ptr<LevelController> LevelController_;
    std::shared_ptr<Loader::ContentLoader> ContentLoader_;
    std::shared_ptr<Thornvale::Wallet::IWallet> Wallet_;
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> EconomySave_;
    std::shared_ptr<Thornvale::Bowfolk::Save::BalanceSave> BalanceSave_;
    std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> GameStagesSave_;
    std::shared_ptr<Thornvale::Bowfolk::Save::GameProgressSave> GameProgressSave_;
    std::shared_ptr<Engine::Prefs> prefs_;
    int32_t pack_ = 0;
    int32_t money_ = 0;
    int32_t tokens_ = 0;
    Engine::Event<> rewardClaimed_;
};

}  // namespace Bowfolk
