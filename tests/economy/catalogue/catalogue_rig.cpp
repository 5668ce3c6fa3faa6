/*
 * Assembles a small world with shop, wallet and save bindings in which tests can buy catalogue
 * items. The constructor writes the settings, runs the installers, subscribes recorders to two
 * signals and prepares the first save records. A test then turns JSON text into items with
 * AddAsset, calls Start to store and inject them, and goes on to buy, step frames and read
 * balances. Items, wallet and container share the rig's preferences and clock, so all of them
 * depend on the rig staying alive.
 */
#include "tests/economy/catalogue/catalogue_rig.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "economy/catalogue/bowfolk_shop_installer.h"
#include "economy/catalogue/bowfolk_transaction_info.h"
#include "economy/catalogue/price_currencies.h"
#include "economy/contracts/currencies.h"
#include "economy/shop/i_buyer.h"
#include "economy/shop/shop_currencies_storage.h"
#include "economy/shop/shop_installer.h"
#include "economy/shop/shop_items_storage.h"
#include "economy/wallet/account_factory.h"
#include "economy/wallet/currency_factory.h"
#include "economy/wallet/wallet.h"
#include "engine/assets/asset_store.h"
#include "engine/di/binder.h"
#include "engine/di/injector.h"
#include "engine/serialization/json_text.h"
#include "framework/boot/world_template_instantiator.h"
#include "framework/game/progression_signals.h"

namespace CatalogueTesting {

using DiTesting::LambdaInstaller;

// Empty paths choose the defaults: no assets means the rig's own folder, and no prefsFrom means
// that no preferences file is copied in.
CatalogueRig::CatalogueRig(int32_t gems, std::vector<std::string> heroes, std::filesystem::path assets,
                           std::filesystem::path prefsFrom) {
    for (auto& name : heroes) heroes_->archetypes.push_back({name});
    // An output stream does not create folders, so without this the settings file would silently
    // not be written.
    std::filesystem::create_directories(dir.path() / "assets/Settings");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before anything reads it.
    std::ofstream(dir.path() / "assets/Settings/ShopSettings.json") << R"({"AssetsLocation": "Resources"})";
    // Copied before the Prefs object is made on the same path, so that it can start from the given
    // contents.
    if (!prefsFrom.empty()) std::filesystem::copy_file(prefsFrom, dir.path() / "prefs.json");
    prefs = std::make_shared<Engine::Prefs>(dir.path() / "prefs.json");
    world_ = std::make_unique<Engine::World>(Engine::WorldOptions{});
    // A given folder replaces the rig's own one as root, and the settings file written above then
    // lies outside it.
    world_->GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets.empty() ? dir.path() / "assets" : assets);
    context_ = std::make_unique<Engine::ProjectContext>(*world_);
    // gems is captured by value and this by pointer, so the bindings can use the rig's members
    // while they are made.
    context_->AddInstaller<LambdaInstaller>([this, gems](Engine::DiContainer& c) {
        c.Bind<Engine::Prefs>().FromInstance(prefs);
        c.Bind<Engine::ITemplateInstantiator>().FromInstance(
            std::make_shared<::Bowfolk::WorldTemplateInstantiator>(*world_));
        c.Bind<Thornvale::Utils::IApplicationEventsTracker>().FromInstance(events_);
        c.signalBus().DeclareSignal<::Bowfolk::InitializationCompleted>();
        c.signalBus().DeclareSignal<::Bowfolk::PlayerProfiler::PurchaseSucceeded>();
        c.signalBus().DeclareSignal<::Bowfolk::Signals::RecruitedNewHero>();
        c.signalBus().DeclareSignal<::Bowfolk::Signals::HeroAdPurchase>();
        c.Bind<Thornvale::Saves::ISaveScheduler>().FromInstance(scheduler_);
        c.Bind<Thornvale::Saves::ISaveableRegistry>().To<Thornvale::Saves::SaveableRegistry>().AsSingle();
        c.Bind<Thornvale::Bowfolk::Save::IHeroArchetypes>().FromInstance(heroes_);
        c.Bind<Thornvale::Bowfolk::Save::IGodAssets>().FromInstance(godAssets_);
        Thornvale::Bowfolk::Save::BindGameSaveComponents(c);
        auto currencies = std::make_shared<Thornvale::Wallet::CurrencyFactory>();
        currencies->Register<Thornvale::Wallet::Gold>();
        currencies->Register<Thornvale::Wallet::Gem>();
        currencies->Register<Thornvale::Wallet::Davizer>();
        currencies->Register<Thornvale::Wallet::SlingshotTicket>();
        auto config = std::make_shared<Thornvale::Wallet::WalletConfig>();
        // With gems at 50, the wallet's configured default for "Gem" is 50; the other currencies
        // get no default here.
        config->CurrencyDefaults.push_back({"Gem", gems});
        c.Bind<Thornvale::Wallet::CurrencyFactory>().FromInstance(currencies);
        c.Bind<Thornvale::Wallet::IWallet>().FromInstance(std::make_shared<Thornvale::Wallet::Wallet>(
            std::make_shared<Thornvale::Wallet::AccountFactory>(currencies, prefs), currencies, config));
        // The deleter does nothing because the clock is a member of the rig. The container shares
        // it without owning it, and tests can move the same clock.
        c.Bind<Thornvale::Time::ITimeService>().FromInstance(
            std::shared_ptr<Thornvale::Time::ITimeService>(&clock, [](auto*) {}));
        c.Bind<Platform::IReachability>().FromInstance(reachability);
        c.Bind<::Bowfolk::Davizer::IRewardService>().FromInstance(reward);
        c.Bind<::Bowfolk::IGodCardsShop>().FromInstance(gods);
    });
    context_->AddInstaller<::Bowfolk::BowfolkShopInstaller>();
    context_->AddInstaller<Thornvale::Shop::ShopInstaller>();
    context_->Run();

    auto& bus = container().signalBus();
    // The subscriptions are kept so that the destructor can end them; their handlers write into
    // this rig.
    signals_.push_back(bus.Subscribe<::Bowfolk::Signals::RecruitedNewHero>(
        [this](const ::Bowfolk::Signals::RecruitedNewHero& s) { recruited.push_back(s.HeroName); }));
    signals_.push_back(bus.Subscribe<::Bowfolk::Signals::HeroAdPurchase>(
        [this](const ::Bowfolk::Signals::HeroAdPurchase& s) { adPurchases.push_back(s.HeroName); }));

    gemsCurrency = std::make_shared<::Bowfolk::GemsCurrency>();
    gemsCurrency->Name = "Gems ";
    adCurrency = std::make_shared<::Bowfolk::AdCurrency>();
    freeCurrency = std::make_shared<::Bowfolk::FreeCurrency>();
    // The storage receives its currencies before the buyers are initialised; keep the two steps in
    // this order.
    Get<Thornvale::Shop::ShopCurrenciesStorage>()->Init({gemsCurrency, adCurrency, freeCurrency});
    for (const auto& buyer : container().ResolveAll<Thornvale::Shop::IBuyer>()) buyer->InitExternal();

    // The first start's records: one hero record per archetype.
    auto heroSave = Get<Thornvale::Bowfolk::Save::HeroesSave>();
    heroSave->PrepareInitial();
    heroSave->OnPostLoad({}, {});
    Get<Thornvale::Bowfolk::Save::EconomySave>()->PrepareInitial();
    Get<Thornvale::Bowfolk::Save::AdsSave>()->PrepareInitial();
}

// Releases users before what they use: the subscriptions and items first, then the context, and
// last the world, which the context was built on by reference.
CatalogueRig::~CatalogueRig() {
    signals_.clear();
    items_.clear();
    context_.reset();
    world_.reset();
}

// Parses the text, lets the game's asset types read it as an item and keeps a shared reference for
// Start. Broken JSON and a document that gives no item both throw, so a mistake in a test's data
// shows up here. An item added after Start is neither stored nor injected until Start runs again.
std::shared_ptr<Thornvale::Shop::ShopItem> CatalogueRig::AddAsset(std::string_view name,
                                                                  std::string_view json) {
    Engine::Json document;
    std::string error;
    if (!Engine::ParseJson(json, document, error)) throw std::invalid_argument("the test's asset: " + error);
    std::shared_ptr<Thornvale::Shop::ShopItem> item =
        ::Bowfolk::GameShopAssetTypes()->Read(document, name, name).item;
    if (!item) throw std::invalid_argument("the test's asset is no shop item");
    // The item gets plain pointers to the rig's clock and preferences, so a test must not use a
    // returned item after the rig is gone.
    item->TimeService = &clock;
    item->Preferences = prefs.get();
    items_.push_back(item);
    return item;
}

// Hands over all items gathered so far, then injects each from the container, so it belongs after
// the AddAsset calls and before the first Buy.
void CatalogueRig::Start() {
    Get<Thornvale::Shop::ShopItemsStorage>()->Init(items_);
    Engine::Injector injector(container());
    for (const auto& item : items_) item->Inject(injector);
}

// Each purchase gets a transaction record of its own, while the item is passed by plain pointer
// and stays owned by the rig or the test.
void CatalogueRig::Buy(Thornvale::Shop::ShopItem& item) {
    Get<Thornvale::Shop::IShop>()->Buy(&item, std::make_shared<::Bowfolk::BowfolkTransactionInfo>("shop"));
}

void CatalogueRig::Frame() {
    world_->Frame();
}

// The amount is read through the concrete Wallet, and the cast holds because the constructor bound
// one. The name is the currency's own, such as "Gem".
int32_t CatalogueRig::Balance(std::string_view currency) {
    return std::dynamic_pointer_cast<Thornvale::Wallet::Wallet>(Get<Thornvale::Wallet::IWallet>())
        ->GetAmountOf(currency);
}

}  // namespace CatalogueTesting
