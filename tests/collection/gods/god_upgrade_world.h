#pragma once
// A world in which gods are upgraded for tokens and gold as the game does it: the save module over
// a data folder, the preferences, the wallet, the gods save and the purchase records, and the gods
// shop over them. Used by the durable-level tests and the god upgrade crash test.
#include <filesystem>
#include <functional>
#include <memory>

#include "collection/gods/gods_shop.h"
#include "economy/shop/purchase_record_book.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/di/project_context.h"
#include "engine/io/prefs.h"
#include "persistence/game_configs/god_assets_collection.h"
#include "persistence/game_saves/gods_save.h"

namespace Thornvale::Wallet {
class IWallet;
}

namespace GodUpgradeTesting {

inline constexpr int32_t kStartTokens = 1'000'000;
inline constexpr int32_t kStartGold = 100'000'000;
// Every upgrade of Zeus costs this many tokens and 100 gold (its one price entry repeats).
inline constexpr int32_t kTokenPrice = 3;
inline constexpr int32_t kGoldPrice = 100;

// Writes the save key and versions the world reads into `assets`.
void WriteSettings(const std::filesystem::path& assets);

class GodUpgradeWorld {
public:
    // `records` false leaves the purchase records out of the shop (the level waits for a save).
    GodUpgradeWorld(const std::filesystem::path& dataDir, const std::filesystem::path& assets,
                    bool records = true);
    ~GodUpgradeWorld();

    // Start-up steps 4, 11 and 12, then one frame, in which the records' completion runs.
    bool Start();
    // One upgrade of Zeus; false when it was refused.
    bool Upgrade();
    void Frame();
    // Frames until no save is converting or waiting to be written.
    bool WaitForWrites();

    Engine::World& world() { return *world_; }
    Engine::DiContainer& container() { return context_->container(); }
    Engine::Prefs& prefs() { return *prefs_; }
    Thornvale::Bowfolk::Save::GodsSave& save() { return *save_; }
    Thornvale::Shop::PurchaseRecordBook& book() { return *book_; }
    Bowfolk::GodsShop& shop() { return *shop_; }
    // Zeus's saved level (0 without a record).
    int32_t level() const;
    int32_t tokens();
    int32_t gold();
    // Upgrades the wallet has paid for, by the tokens and by the gold.
    int32_t paidByTokens() { return (kStartTokens - tokens()) / kTokenPrice; }
    int32_t paidByGold() { return (kStartGold - gold()) / kGoldPrice; }

private:
    bool PumpUntil(const std::function<bool()>& done, int frames = 200);

    std::shared_ptr<Engine::VirtualClock> clock_;
    std::unique_ptr<Engine::World> world_;
    std::unique_ptr<Engine::ProjectContext> context_;
    std::shared_ptr<Engine::Prefs> prefs_;
    std::shared_ptr<Thornvale::Bowfolk::GodAssetsCollection> gods_;
    std::shared_ptr<Thornvale::Bowfolk::Save::GodsSave> save_;
    std::shared_ptr<Thornvale::Shop::PurchaseRecordBook> book_;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    std::unique_ptr<Bowfolk::GodsShop> shop_;
};

}  // namespace GodUpgradeTesting
