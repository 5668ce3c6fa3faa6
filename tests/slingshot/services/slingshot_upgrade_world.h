#pragma once
// A world in which the slingshot's upgrades are bought and its levels moved on as the game does
// it: the save module over a data folder, the preferences, the wallet, the purchase records, the
// upgrades, the level number and the distance progress. Used by the durable level-up and level
// move tests and the level-up crash test.
#include <filesystem>
#include <functional>
#include <memory>

#include "economy/shop/purchase_record_book.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/di/project_context.h"
#include "engine/io/prefs.h"
#include "slingshot/flow/slingshot_level_provider.h"
#include "slingshot/flow/slingshot_next_level_move.h"
#include "slingshot/services/slingshot_level_progress_service.h"
#include "slingshot/services/slingshot_upgrades_service.h"
#include "slingshot/services/slingshot_upgrades_settings.h"

namespace Thornvale::Wallet {
class IWallet;
}

namespace SlingshotUpgradeTesting {

inline constexpr int32_t kStartCoins = 100'000'000;
// Every launch-force level costs this many coins (its one level setup repeats).
inline constexpr int32_t kLaunchForcePrice = 7;

// Writes the save key and versions the world reads into `assets`.
void WriteSettings(const std::filesystem::path& assets);
// Launch force at a flat price, aerodynamics and income with two levels each.
std::shared_ptr<SlingshotGame::SlingshotUpgradesSettings> TestUpgradesSettings();

class SlingshotUpgradeWorld {
public:
    SlingshotUpgradeWorld(const std::filesystem::path& dataDir, const std::filesystem::path& assets);
    ~SlingshotUpgradeWorld();

    // The start-up's save steps, then one frame, in which the records' completion runs.
    bool Start();
    bool BuyLaunchForce() { return upgrades_->TryLevelUp(SlingshotGame::SlingshotUpgradeType::LaunchForce); }
    void Frame();
    bool WaitForWrites();

    Engine::World& world() { return *world_; }
    Engine::DiContainer& container() { return context_->container(); }
    Engine::Prefs& prefs() { return *prefs_; }
    Thornvale::Shop::PurchaseRecordBook& book() { return *book_; }
    SlingshotGame::SlingshotUpgradesService& upgrades() { return *upgrades_; }
    SlingshotGame::SlingshotLevelProvider& levels() { return *levels_; }
    SlingshotGame::SlingshotLevelProgressService& progress() { return *progress_; }
    SlingshotGame::SlingshotNextLevelMove& move() { return *move_; }
    Thornvale::Wallet::IWallet& wallet() { return *wallet_; }
    int32_t coins();
    int32_t launchForce() const {
        return upgrades_->StoredLevel(SlingshotGame::SlingshotUpgradeType::LaunchForce);
    }
    // Launch-force levels the wallet has paid for.
    int32_t paidLevels() { return (kStartCoins - coins()) / kLaunchForcePrice; }

private:
    std::shared_ptr<Engine::VirtualClock> clock_;
    std::unique_ptr<Engine::World> world_;
    std::unique_ptr<Engine::ProjectContext> context_;
    std::shared_ptr<Engine::Prefs> prefs_;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    std::shared_ptr<Thornvale::Shop::PurchaseRecordBook> book_;
    std::shared_ptr<SlingshotGame::SlingshotUpgradesService> upgrades_;
    std::shared_ptr<SlingshotGame::SlingshotLevelProvider> levels_;
    std::shared_ptr<SlingshotGame::SlingshotLevelProgressService> progress_;
    std::shared_ptr<SlingshotGame::SlingshotNextLevelMove> move_;
};

}  // namespace SlingshotUpgradeTesting
