/*
 * Builds a small running game over a given data folder, so that tests can upgrade Zeus, stop, and
 * start again on the same files. The constructor recovers the commit journal, opens the
 * preferences, builds the wallet on them and runs the container that holds the save and the
 * purchase records; the shop is then put together from these parts. Start loads the saves and must
 * succeed before upgrades begin. An upgrade goes through the shop, after which the level is read
 * from the save and the tokens and gold from the wallet.
 */
#include "tests/collection/gods/god_upgrade_world.h"

#include <fstream>

#include "collection/gods/god_currencies.h"
#include "collection/gods/god_level_access.h"
#include "collection/gods/god_perk_access.h"
#include "collection/gods/god_perk_library.h"
#include "economy/contracts/currencies.h"
#include "economy/wallet/account_factory.h"
#include "economy/wallet/currency_factory.h"
#include "economy/wallet/wallet.h"
#include "engine/assets/asset_store.h"
#include "engine/di/di_container.h"
#include "engine/io/commit_journal.h"
#include "engine/io/data_directory.h"
#include "engine/routines/worker_pool.h"
#include "persistence/saves/save_type_catalogue.h"
#include "persistence/saves/save_worker.h"
#include "persistence/saves/saves_installer.h"
#include "persistence/saves/start_processing_saves_command.h"
#include "persistence/saves/try_unblock_saves_command.h"
#include "persistence/saves/wait_and_apply_save_command.h"
#include "persistence/settings/settings_instance.h"
#include "tests/collection/gods/gods_test_support.h"
#include "tests/engine/di/lambda_installer.h"
#include "tests/persistence/saves/save_pump.h"

namespace GodUpgradeTesting {

using namespace Thornvale;
using Thornvale::Bowfolk::Save::GodsSave;
using Thornvale::Bowfolk::Save::GodsSaveData;

namespace {

void WriteText(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be read straight away.
    std::ofstream(path, std::ios::trunc) << text;
}

// Hands out whichever collection was put into it, and null until then. The level access therefore
// sees the same god list that the container and Upgrade use.
struct GodsInstance final : Settings::ISettingsInstance<Thornvale::Bowfolk::GodAssetsCollection> {
    std::shared_ptr<Thornvale::Bowfolk::GodAssetsCollection> collection;
    std::shared_ptr<Thornvale::Bowfolk::GodAssetsCollection> S() const override { return collection; }
};

}  // namespace

// The texts are fixed, so every world started over these assets reads the same key data and
// version numbers and can load what an earlier one saved.
void WriteSettings(const std::filesystem::path& assets) {
    WriteText(
        assets / "Settings/SaveEncryptionSettings.json",
        R"({"KeyData": "000102030405060708090a0b0c0d0e0f101112131415161718191a", "Sgs": "a0a1a2a3a4a5a6a7"})");
    WriteText(assets / "Settings/SerializationVersion.json", R"({"currentVersion": 1, "minimumVersion": 1})");
}

GodUpgradeWorld::GodUpgradeWorld(const std::filesystem::path& dataDir, const std::filesystem::path& assets,
                                 bool records) {
    // A fixed starting time, converted from seconds to ticks, keeps the tests independent of the
    // machine's clock.
    clock_ = std::make_shared<Engine::VirtualClock>(Engine::kUnixEpochTicks +
                                                    1'735'689'600LL * Engine::kTicksPerSecond);
    Engine::WorldOptions options;
    options.clock = clock_;
    world_ = std::make_unique<Engine::World>(options);
    // Set before the context runs below, so that the settings files are already within reach
    // there.
    world_->GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets);
    // As the game starts: a commit cut short is completed before the files are read.
    (void)Engine::CommitJournal(dataDir).Recover();
    // The wallet's accounts and the container share this one object. Opening the file twice would
    // give them separate views of the same preferences.
    prefs_ = std::make_shared<Engine::Prefs>(dataDir / "prefs.json");
    gods_ = std::make_shared<Thornvale::Bowfolk::GodAssetsCollection>();
    // Zeus must stay first, because Upgrade takes the god at index 0. He has a single listed
    // price, and the tests count on each of his upgrades costing that same amount.
    gods_->SetGodAssets(
        {GodsTesting::God("Zeus", "Zeus", {kTokenPrice}), GodsTesting::God("Ares", "Ares", {5})});

    auto currencies = std::make_shared<Wallet::CurrencyFactory>();
    currencies->Register<Wallet::Gold>();
    currencies->Register<Wallet::ZeusToken>();
    currencies->Register<Wallet::AresToken>();
    auto config = std::make_shared<Wallet::WalletConfig>();
    // These starting amounts are what the spent tokens and gold are measured against, so they must
    // be the same for every world over one folder.
    config->CurrencyDefaults.push_back({"Gold", kStartGold});
    config->CurrencyDefaults.push_back({"Zeus", kStartTokens});
    wallet_ = std::make_shared<Wallet::Wallet>(std::make_shared<Wallet::AccountFactory>(currencies, prefs_),
                                               currencies, config);

    context_ = std::make_unique<Engine::ProjectContext>(*world_);
    context_->AddInstaller<Saves::SavesInstaller>();
    // The installer uses prefs_ and gods_ through this, so both must be set before Run. The folder
    // path is captured by value and does not depend on the constructor's argument staying alive.
    context_->AddInstaller<DiTesting::LambdaInstaller>([this, dataDir](Engine::DiContainer& c) {
        auto directory = Engine::DataDirectory::Open({dataDir, Engine::DataDirectorySource::Override});
        c.Bind<Engine::DataDirectory>().FromInstance(std::make_shared<Engine::DataDirectory>(*directory));
        c.Bind<Engine::Prefs>().FromInstance(prefs_);
        c.Bind<Thornvale::Bowfolk::IGodAssets>().FromInstance(gods_);
        c.Bind<Saves::SaveTypeList>().FromInstance(
            Saves::SaveTypeList::Of<GodsSaveData, Shop::ShopPurchasesSaveData>());
        // One object answers to all these interfaces, so the save loaded through the save system
        // is the same one that save_ points to and the shop changes.
        c.Bind<GodsSave, Engine::IInitializable, Saves::ISaveable, Saves::ISaveableOf<GodsSaveData>>()
            .To<GodsSave>()
            .AsSingle();
        // Also a single object. It is installed even when the world is built without records,
        // since Start still asks it for pending purchases.
        c.Bind<Shop::PurchaseRecordBook, Engine::IInitializable, Engine::ITickable, Saves::ISaveable,
               Saves::ISaveableOf<Shop::ShopPurchasesSaveData>>()
            .To<Shop::PurchaseRecordBook>()
            .AsSingle();
    });
    context_->Run();

    save_ = container().Resolve<GodsSave>();
    book_ = container().Resolve<Shop::PurchaseRecordBook>();
    auto instance = std::make_shared<GodsInstance>();
    instance->collection = gods_;
    auto perks =
        std::make_shared<::Bowfolk::GodPerkAccess>(save_, std::make_shared<::Bowfolk::GodPerkLibrary>());
    // Without records only the shop loses the book: it gets null and upgrades without writing a
    // record, while the rest of the world stays the same.
    shop_ = std::make_unique<::Bowfolk::GodsShop>(
        std::make_shared<::Bowfolk::GodLevelAccess>(save_, instance), nullptr, wallet_, save_, perks,
        std::make_shared<::Bowfolk::GodCurrencies>(currencies), records ? book_ : nullptr);
}

GodUpgradeWorld::~GodUpgradeWorld() {
    // Waiting comes first because it needs both the world and the container. The shop and the
    // resolved objects are then let go before the context that made them, and the world goes last
    // because the context was built on it.
    WaitForWrites();
    shop_.reset();
    save_.reset();
    book_.reset();
    context_.reset();
    world_.reset();
}

int32_t GodUpgradeWorld::level() const {
    // A god with no saved record counts as level 0.
    return save_->LevelOf("Zeus").value_or(0);
}
int32_t GodUpgradeWorld::tokens() {
    return wallet_->GetAmountOf<Wallet::ZeusToken>().Value();
}
int32_t GodUpgradeWorld::gold() {
    return wallet_->GetAmountOf<Wallet::Gold>().Value();
}

bool GodUpgradeWorld::Upgrade() {
    // Returns whatever the shop answers, so a refused upgrade shows up as false. It does not run a
    // frame or wait for the disk; callers do that with Frame and WaitForWrites.
    return shop_->TryUpgrade(&gods_->GodAssets()[0]);
}

bool GodUpgradeWorld::PumpUntil(const std::function<bool()>& done, int frames) {
    return SaveTesting::PumpUntil(*world_, done, frames);
}

void GodUpgradeWorld::Frame() {
    SaveTesting::Frame(*world_);
}

bool GodUpgradeWorld::WaitForWrites() {
    return SaveTesting::WaitForWrites(*world_, container(), 200);
}

bool GodUpgradeWorld::Start() {
    // If the saves do not load, the record book is left alone, as there is no loaded level to
    // complete a purchase on.
    if (!SaveTesting::StartSaves(*world_, container(), 200)) return false;
    Frame();
    // Asked only after a full frame has run. A true answer from the book makes the start count as
    // failed, so Start returns true only when the saves loaded and this call reports false.
    return !book_->CompletePending();
}

}  // namespace GodUpgradeTesting
