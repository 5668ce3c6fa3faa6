/*
 * Wires a small game around one gem-priced item, using the real save, wallet and shop modules. The
 * constructor builds the world, binds the services and registers the item; Start then loads the
 * save and runs one frame, in which unfinished purchases are completed. Buy goes through the shop
 * to GemsBuyer, which pays from the wallet, and the goods reach disk with a later frame's save.
 * WriteSettings must have filled the assets folder before a world is started on it.
 */
#include "tests/economy/shop/purchase_world.h"

#include <gtest/gtest.h>

#include <fstream>

#include "economy/contracts/wallet_transaction.h"
#include "economy/shop/shop_currencies_storage.h"
#include "economy/shop/shop_installer.h"
#include "economy/shop/shop_items_storage.h"
#include "economy/wallet/account_factory.h"
#include "economy/wallet/currency_factory.h"
#include "economy/wallet/wallet.h"
#include "engine/assets/asset_store.h"
#include "engine/di/di_container.h"
#include "engine/di/installer.h"
#include "engine/io/commit_journal.h"
#include "engine/io/data_directory.h"
#include "engine/routines/worker_pool.h"
#include "persistence/saves/save_type_catalogue.h"
#include "persistence/saves/save_worker.h"
#include "persistence/saves/saves_installer.h"
#include "persistence/saves/start_processing_saves_command.h"
#include "persistence/saves/try_unblock_saves_command.h"
#include "persistence/saves/wait_and_apply_save_command.h"
#include "tests/engine/di/lambda_installer.h"
#include "tests/persistence/saves/save_pump.h"

namespace PurchaseTesting {

using namespace Thornvale;

namespace {

using DiTesting::LambdaInstaller;

// Truncates, so writing the same settings again replaces the file and does not add to it.
void WriteText(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::trunc) << text;
}

}  // namespace

// The base class takes its own dependencies first; the wallet is the one addition, and Buy needs
// it.
void GemsBuyer::Inject(Engine::Injector& injector) {
    Buyer::Inject(injector);
    wallet_ = injector.Get<Wallet::IWallet>();
}

// Makes no commit of its own. The transaction only gathers the gem change, and PayAndComplete gets
// it together with the purchase, so payment, record and goods are handled in one call. The price
// is a float, and the cast drops any fraction: 7.0 becomes 7.
void GemsBuyer::Buy(const std::shared_ptr<Shop::ResolvedPurchase>& purchase,
                    const std::shared_ptr<const Shop::TransactionInfo>&) {
    Wallet::WalletTransaction pay(*wallet_);
    pay.Spend(
        Wallet::Money(Wallet::CurrencyInstance<Wallet::Gem>(), static_cast<int32_t>(purchase->Price())));
    PayAndComplete(purchase, *wallet_, pay.changes());
}

void WriteSettings(const std::filesystem::path& assets) {
    WriteText(
        assets / "Settings/SaveEncryptionSettings.json",
        R"({"KeyData": "000102030405060708090a0b0c0d0e0f101112131415161718191a", "Sgs": "a0a1a2a3a4a5a6a7"})");
    WriteText(assets / "Settings/SerializationVersion.json", R"({"currentVersion": 1, "minimumVersion": 1})");
    WriteText(assets / "Settings/ShopSettings.json", R"({"AssetsLocation": "Resources"})");
}

PurchaseWorld::PurchaseWorld(const std::filesystem::path& dataDir, const std::filesystem::path& assets) {
    // A fixed start time, counted in seconds from the Unix epoch and turned into ticks, so a run
    // does not depend on the wall clock.
    clock_ = std::make_shared<Engine::VirtualClock>(Engine::kUnixEpochTicks +
                                                    1'735'689'600LL * Engine::kTicksPerSecond);
    Engine::WorldOptions options;
    options.clock = clock_;
    world_ = std::make_unique<Engine::World>(options);
    world_->GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets);
    // As the game starts: a commit cut short is completed before the files are read.
    (void)Engine::CommitJournal(dataDir).Recover();
    prefs_ = std::make_shared<Engine::Prefs>(dataDir / "prefs.json");

    context_ = std::make_unique<Engine::ProjectContext>(*world_);
    context_->AddInstaller<Saves::SavesInstaller>();
    context_->AddInstaller<LambdaInstaller>([this, dataDir](Engine::DiContainer& c) {
        auto directory = Engine::DataDirectory::Open({dataDir, Engine::DataDirectorySource::Override});
        c.Bind<Engine::DataDirectory>().FromInstance(std::make_shared<Engine::DataDirectory>(*directory));
        // The same preferences object also goes to the wallet's accounts and to the item below.
        // The gem balance, the bought count and the purchase records therefore share one file and
        // can be committed together.
        c.Bind<Engine::Prefs>().FromInstance(prefs_);
        c.Bind<Saves::SaveTypeList>().FromInstance(Saves::SaveTypeList::Of<ArrowsData>());
        // One object answers to all four types, so the arrows that the save module loads and
        // writes are the ones that `goods_` shows.
        c.Bind<ArrowsSave, Engine::IInitializable, Saves::ISaveable, Saves::ISaveableOf<ArrowsData>>()
            .To<ArrowsSave>()
            .AsSingle();
        auto currencies = std::make_shared<Wallet::CurrencyFactory>();
        currencies->Register<Wallet::Gold>();
        currencies->Register<Wallet::Gem>();
        auto config = std::make_shared<Wallet::WalletConfig>();
        // A starting balance only: a world opened again on the same folder shows the stored
        // balance, such as 999,993 after one purchase.
        config->CurrencyDefaults.push_back({"Gem", kStartGems});
        auto wallet = std::make_shared<Wallet::Wallet>(
            std::make_shared<Wallet::AccountFactory>(currencies, prefs_), currencies, config);
        c.Bind<Wallet::IWallet>().FromInstance(wallet);
        // Bound under both types as one object, so the InitExternal call below sets up the same
        // buyer that the shop finds as an IBuyer.
        c.Bind<Shop::IBuyer, GemsBuyer>().To<GemsBuyer>().AsSingle();
    });
    context_->AddInstaller<Shop::ShopInstaller>();
    // Everything below resolves from the container, so the installers have to run first.
    context_->Run();

    goods_ = container().Resolve<ArrowsSave>();
    book_ = container().Resolve<Shop::PurchaseRecordBook>();
    shop_ = container().Resolve<Shop::IShop>();
    auto gems = std::make_shared<GemsPrice>();
    // These calls do by hand what the catalogue load does in a game. The currency is stored before
    // the buyer is set up, and the same `gems` object goes into the item's price, so buyer and
    // price refer to one currency.
    container().Resolve<Shop::ShopCurrenciesStorage>()->Init({gems});
    container().Resolve<GemsBuyer>()->InitExternal();
    item_ = std::make_shared<ArrowPack>();
    item_->SetId("arrow_pack");
    item_->Pricings.push_back(ShopTesting::Price(static_cast<float>(kPrice), false, 0, 0.0f, gems));
    // The item gets plain pointers here and does not own the clock or the preferences; both are
    // members of this world and outlive it.
    item_->TimeService = &time_;
    item_->Preferences = prefs_.get();
    item_->goods = goods_;
    // The item has to be known before Start, because completing a left-over record looks the item
    // up by its id.
    container().Resolve<Shop::ShopItemsStorage>()->Init({item_});
}

// The wait comes first, while world and container still exist, so that purchases still in memory
// reach the disk. Then the objects taken from the container are released, then the container's
// context, and last the world that the context was built on.
PurchaseWorld::~PurchaseWorld() {
    WaitForWrites();
    item_.reset();
    goods_.reset();
    book_.reset();
    shop_.reset();
    context_.reset();
    world_.reset();
}

int32_t PurchaseWorld::gems() {
    return container().Resolve<Wallet::IWallet>()->GetAmountOf<Wallet::Gem>().Value();
}

bool PurchaseWorld::PumpUntil(const std::function<bool()>& done, int frames) {
    return SaveTesting::PumpUntil(*world_, done, frames);
}

void PurchaseWorld::Frame() {
    SaveTesting::Frame(*world_);
}

bool PurchaseWorld::WaitForWrites() {
    // The limit of 200 frames keeps a write that does not finish from hanging the test.
    return SaveTesting::WaitForWrites(*world_, container(), 200);
}

bool PurchaseWorld::Start() {
    if (!SaveTesting::StartSaves(*world_, container(), 200)) return false;
    Frame();
    // CompletePending returns true only for the call that does the work. False here means that the
    // frame above did it; had the frame left it out, this call would run it and Start would report
    // failure.
    return !book_->CompletePending();  // already run by the frame's tick
}

void PurchaseWorld::Buy() {
    // The pack needs no transaction details, so null is passed; the buyer ignores that argument.
    shop_->Buy(item_.get(), nullptr);
}

}  // namespace PurchaseTesting
