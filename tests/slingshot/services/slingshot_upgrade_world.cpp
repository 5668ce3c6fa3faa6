/*
 * Builds a small but real game around the slingshot upgrades, so that tests can stop it, reopen
 * its folder and see what survived. Coins live in the preferences file, while levels and purchase
 * records go through the save system, and the constructor connects both to one container.
 * WriteSettings() has to run before the first world is built on an assets folder. After
 * construction a test calls Start(), and the destructor waits for writes before taking things
 * down.
 */
#include "tests/slingshot/services/slingshot_upgrade_world.h"

#include <fstream>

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
#include "tests/engine/di/lambda_installer.h"
#include "tests/persistence/saves/save_pump.h"

namespace SlingshotUpgradeTesting {

using namespace Thornvale;
using namespace SlingshotGame;

namespace {

// Creates the parent folders first, since opening a file does not. The stream is a temporary, so
// the text is flushed and the file closed by the end of the statement.
void WriteText(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::trunc) << text;
}

// Hands out the same settings object on each call. S() returns null until settings is assigned, so
// the constructor fills it before the context runs.
struct UpgradesInstance final : Settings::ISettingsInstance<SlingshotUpgradesSettings> {
    std::shared_ptr<SlingshotUpgradesSettings> settings;
    std::shared_ptr<SlingshotUpgradesSettings> S() const override { return settings; }
};

}  // namespace

// Both paths are relative to the folder that the world's constructor passes to
// AssetStore::SetRoot().
void WriteSettings(const std::filesystem::path& assets) {
    WriteText(
        assets / "Settings/SaveEncryptionSettings.json",
        R"({"KeyData": "000102030405060708090a0b0c0d0e0f101112131415161718191a", "Sgs": "a0a1a2a3a4a5a6a7"})");
    WriteText(assets / "Settings/SerializationVersion.json", R"({"currentVersion": 1, "minimumVersion": 1})");
}

// Launch force has a single price row, and the tests buy far more than one level at that price.
// With a constant price, the coins spent divide evenly into paid levels: two levels cost exactly
// twice kLaunchForcePrice.
std::shared_ptr<SlingshotUpgradesSettings> TestUpgradesSettings() {
    auto settings = std::make_shared<SlingshotUpgradesSettings>();
    settings->Setups = {{SlingshotUpgradeType::LaunchForce, {{"", 5.0f, kLaunchForcePrice}}},
                        {SlingshotUpgradeType::Aerodynamics, {{"", 3.0f, 20}, {"", 4.0f, 30}}},
                        {SlingshotUpgradeType::Income, {{"", 1.0f, 25}, {"", 1.5f, 35}}}};
    return settings;
}

SlingshotUpgradeWorld::SlingshotUpgradeWorld(const std::filesystem::path& dataDir,
                                             const std::filesystem::path& assets) {
    // A virtual clock with a fixed start keeps runs independent of the machine's time.
    clock_ = std::make_shared<Engine::VirtualClock>(Engine::kUnixEpochTicks +
                                                    1'735'689'600LL * Engine::kTicksPerSecond);
    Engine::WorldOptions options;
    options.clock = clock_;
    world_ = std::make_unique<Engine::World>(options);
    world_->GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets);
    // As the game starts: a commit cut short is completed before the files are read.
    (void)Engine::CommitJournal(dataDir).Recover();
    // One preferences object serves both the wallet's accounts and the container. A test that
    // calls prefs().WriteNow() therefore puts the wallet's coins on disk without saving the
    // levels.
    prefs_ = std::make_shared<Engine::Prefs>(dataDir / "prefs.json");

    auto currencies = std::make_shared<Wallet::CurrencyFactory>();
    currencies->Register<Wallet::SlingshotCoin>();
    currencies->Register<Wallet::SlingshotTicket>();
    auto config = std::make_shared<Wallet::WalletConfig>();
    // A starting balance for a new folder. A world reopened on stored coins must show those, even
    // when the stored amount is 0 after a move to the next level.
    config->CurrencyDefaults.push_back({"SlingshotCoin", kStartCoins});
    config->CurrencyDefaults.push_back({"SlingshotTicket", 3});
    wallet_ = std::make_shared<Wallet::Wallet>(std::make_shared<Wallet::AccountFactory>(currencies, prefs_),
                                               currencies, config);
    auto settings = std::make_shared<UpgradesInstance>();
    settings->settings = TestUpgradesSettings();

    // The context works on *world_ by reference, so the world has to exist before it and be
    // destroyed after it.
    context_ = std::make_unique<Engine::ProjectContext>(*world_);
    context_->AddInstaller<Saves::SavesInstaller>();
    // dataDir and settings are captured by value, so the installer does not depend on the
    // constructor's arguments or locals staying alive.
    context_->AddInstaller<DiTesting::LambdaInstaller>([this, dataDir, settings](Engine::DiContainer& c) {
        auto directory = Engine::DataDirectory::Open({dataDir, Engine::DataDirectorySource::Override});
        c.Bind<Engine::DataDirectory>().FromInstance(std::make_shared<Engine::DataDirectory>(*directory));
        c.Bind<Engine::Prefs>().FromInstance(prefs_);
        c.Bind<Wallet::IWallet>().FromInstance(wallet_);
        c.Bind<Settings::ISettingsInstance<SlingshotUpgradesSettings>>().FromInstance(settings);
        c.Bind<Saves::SaveTypeList>().FromInstance(
            Saves::SaveTypeList::Of<SlingshotUpgradesSave, Shop::ShopPurchasesSaveData>());
        // The listed interfaces share one object, so the book that is ticked and saved is the same
        // one that book() shows to the tests. The upgrades service below follows the same pattern.
        c.Bind<Shop::PurchaseRecordBook, Engine::IInitializable, Engine::ITickable, Saves::ISaveable,
               Saves::ISaveableOf<Shop::ShopPurchasesSaveData>>()
            .To<Shop::PurchaseRecordBook>()
            .AsSingle();
        c.Bind<SlingshotUpgradesService, Engine::IInitializable, Saves::ISaveable,
               Saves::ISaveableOf<SlingshotUpgradesSave>, ISlingshotUpgradesService>()
            .To<SlingshotUpgradesService>()
            .AsSingle();
        BindSlingshotLevelProvider(c);
        BindSlingshotLevelProgressService(c);
        c.Bind<SlingshotNextLevelMove, Engine::IInitializable>().To<SlingshotNextLevelMove>().AsSingle();
    });
    context_->Run();

    // Resolved only after Run(), which carries out the bindings above. The concrete types are
    // asked for because the tests need more than the interfaces offer.
    book_ = container().Resolve<Shop::PurchaseRecordBook>();
    upgrades_ = container().Resolve<SlingshotUpgradesService>();
    levels_ = container().Resolve<SlingshotLevelProvider>();
    progress_ = container().Resolve<SlingshotLevelProgressService>();
    move_ = container().Resolve<SlingshotNextLevelMove>();
}

// The order matters: writes finish while the container and world are alive, then the service
// references go, then the context, and last the world it was built on.
SlingshotUpgradeWorld::~SlingshotUpgradeWorld() {
    WaitForWrites();
    move_.reset();
    progress_.reset();
    levels_.reset();
    upgrades_.reset();
    book_.reset();
    context_.reset();
    world_.reset();
}

int32_t SlingshotUpgradeWorld::coins() {
    return wallet_->GetAmountOf<Wallet::SlingshotCoin>().Value();
}

void SlingshotUpgradeWorld::Frame() {
    SaveTesting::Frame(*world_);
}

bool SlingshotUpgradeWorld::WaitForWrites() {
    return SaveTesting::WaitForWrites(*world_, container(), 200);
}

// The frame gives the book, bound as ITickable, its turn to finish what the previous run left
// behind. If CompletePending() still returns true after that, the start counts as failed, so a
// true result means saves are running and no purchase record is left half done.
bool SlingshotUpgradeWorld::Start() {
    if (!SaveTesting::StartSaves(*world_, container(), 200)) return false;
    Frame();
    return !book_->CompletePending();
}

}  // namespace SlingshotUpgradeTesting
