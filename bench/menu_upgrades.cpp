// The menu's upgrade panel built from the shipped menu template (its army, gear and castle buttons,
// the gold reward button and the letterings): one panel refresh with the three buttons and the
// check for advertisement offers (every button unaffordable, a rewarded advertisement loaded, so
// the offers are handed out), and one gold tap on the army button through the spend, the level's
// step and the panel's refresh that follows it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/rewards/reward_service.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/routines/task_completion_source.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_template.h"
#include "engine/ui/canvas.h"
#include "framework/game/progression_signals.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_configs/gear_upgrade_bar_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/menu/menu_upgrade_scene.h"
#include "screens/menu/ui_army_button.h"
#include "screens/menu/ui_menu_upgrade_buttons.h"
#include "screens/screens_registration.h"
#include "services/ads_analytics/contracts/i_advertiser.h"

namespace {

// A castle of 20 places whose archers a test resets; the steps only raise the saved levels.
class Scene final : public Bowfolk::IMenuUpgradeScene {
public:
    // The same object that Menu hands to the balance config and the container. It is null until
    // Menu's constructor sets it, and the steps below use it without a check.
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy;
    int archers = 0;
    int UnitPlaces() const override { return 20; }
    int PlacedArchers() const override { return archers; }
    int CastleModuleCount() const override { return 6; }
    int ExtraPlacesAfterStep(int) const override { return 3; }
    int LevelId() const override { return 8; }
    int LevelInPack() const override { return 3; }
    int PackId() const override { return 0; }
    std::string SkinIcon(int) const override { return {}; }
    // This and the two tier methods below agree that there are no tiers: no template, strength 0,
    // count 0. Change them together, or the panel is told of a tier that has no template.
    bool HasTierTemplate(int) const override { return false; }
    float TierStrength(int) const override { return 0.0f; }
    int TierTemplateCount() const override { return 0; }
    // Raises the saved level and the placed count together: from level 0 with 0 archers to level 1
    // with 1. Left to run without a reset, 20 steps from an empty castle would bring
    // PlacedArchers() up to UnitPlaces().
    void UpdateArmy() override {
        economy->SetArmyLevel(economy->ArmyLevel() + 1);
        ++archers;
    }
    void UpdateCastle() override { economy->SetCastleLevel(economy->CastleLevel() + 1); }
    void UpdateGear() override { economy->SetGearLevel(economy->GearLevel() + 1); }
    // Unlike the other steps, which go up by one, this one goes up by the amount the caller gives.
    void UpdateKillReward(int amount) override {
        economy->SetKillRewardLevel(economy->KillRewardLevel() + amount);
    }
    void RefreshUnitSkin() override {}
    void PlayLevelUpVfx() override {}
};

// A purse with one number in it: there are no accounts, and a currency whose name is not "Gold"
// reads as 0.
class Wallet final : public Thornvale::Wallet::IWallet {
public:
    // Public so that a benchmark can set the balance directly. Such a write raises no event, so
    // nothing that listens to the wallet hears of it.
    int32_t gold = 0;
    Engine::Event<>& UpdatedEvent() override { return updated_; }
    Engine::Event<const Thornvale::Wallet::ICurrencyType&>& CurrencyUpdatedEvent() override {
        return currency_;
    }
    using IWallet::GetAmountOf;
    Thornvale::Wallet::Amount GetAmountOf(const Thornvale::Wallet::ICurrencyType& type) const override {
        return type.Name() == "Gold" ? gold : 0;
    }
    using IWallet::GetAccountOf;
    Thornvale::Wallet::Account& GetAccountOf(const Thornvale::Wallet::ICurrencyType&) override {
        throw std::logic_error("no accounts");
    }
    void Add(const Thornvale::Wallet::Money& money) override { gold += money.Amount().Value(); }
    // The check comes first, so a refused spend changes nothing and raises no event. With 30 gold
    // a price of 30 passes and leaves 0; a price of 31 is refused.
    bool TrySpend(const Thornvale::Wallet::Money& money) override {
        if (!CanSpent(money)) return false;
        gold -= money.Amount().Value();
        // Raised after the subtraction, so a listener that reads the balance sees what is left.
        // The per-currency event is not raised here.
        updated_.Invoke();
        return true;
    }
    bool CanSpent(const Thornvale::Wallet::Money& money) const override {
        return GetAmountOf(money.Type()) >= money.Amount();
    }
    using IWallet::Reset;
    void Reset(const Thornvale::Wallet::ICurrencyType&) override { gold = 0; }
    // Refuses a batch of changes as a whole and leaves the gold as it was.
    bool Apply(const std::vector<Thornvale::Wallet::WalletChange>&) override { return false; }

private:
    Engine::Event<> updated_;
    Engine::Event<const Thornvale::Wallet::ICurrencyType&> currency_;
};

class Rewards final : public Bowfolk::Davizer::IRewardService {
public:
    Engine::Task<Bowfolk::Davizer::Result> TryGetReward(std::string) override {
        // The result is set before the task is handed out, so the caller gets a finished task and
        // no frame has to pass for it.
        Engine::TaskCompletionSource<Bowfolk::Davizer::Result> done;
        done.TrySetResult(Bowfolk::Davizer::Result::Closed);
        return done.task();
    }
    bool IsRewardAvailable(const std::string&) const override { return true; }
    bool IsRewardCapped(const std::string&) const override { return false; }
    bool IsRewardAvailableFor(Thornvale::UI::RewardSource) const override { return true; }
    Engine::Event<>& Updated() override { return updated; }
    Engine::Event<> updated;
};

// Reports a rewarded video as ready and uncapped for any placement, and an interstitial as never
// ready.
class Advertiser final : public Bowfolk::IAdvertiser {
public:
    Engine::Event<bool> changed;
    void ShowBanner(int) override {}
    void HideBanner() override {}
    bool HasRewardedVideos() const override { return true; }
    Engine::Event<bool>& RewardedAdAvailabilityChanged() override { return changed; }
    bool HasRewardedVideoAndNotCapped(const std::string&) const override { return true; }
    Engine::Task<Bowfolk::AdWatchResult> ShowRewardedAd(const std::string&) override { return {}; }
    bool HasInterstitialAndNotCapped(const std::string&, int) const override { return false; }
    Engine::Task<Bowfolk::AdWatchResult> ShowInterstitialAd(const std::string&) override { return {}; }
};

// Everything a benchmark needs around one live panel. Each benchmark builds its own before its
// loop, so the set-up is not timed and no state passes from one to the other.
struct Menu {
    Menu() {
        Engine::Log::SetConsoleEnabled(false);
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(world);
        // The component types must be registered before ParseText below, which is given this
        // registry to read the template with.
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterScreensComponents(registry);
        scene->economy = economy;
        // The same save as the scene's: with one of its own, the balance config would not see the
        // army, castle and gear levels that the scene raises.
        balance->EconomySave = economy;
        gearBar->levels = std::vector<Bowfolk::GearUpgradeBarConfig::BarLevelEntry>{{3}, {4}, {5}, {6}};
        container.SetWorld(world);
        container.Bind<Bowfolk::IMenuUpgradeScene>().FromInstance(scene);
        container.Bind<Thornvale::Wallet::IWallet>().FromInstance(wallet);
        container.Bind<Bowfolk::Davizer::IRewardService>().FromInstance(rewards);
        container.Bind<Bowfolk::IAdvertiser>().FromInstance(advertiser);
        container.Bind<Thornvale::Bowfolk::BalanceConfig>().FromInstance(balance);
        container.Bind<Thornvale::Bowfolk::FeaturesConfig>().FromInstance(features);
        container.Bind<Bowfolk::GearUpgradeBarConfig>().FromInstance(gearBar);
        container.Bind<Thornvale::Bowfolk::Save::EconomySave>().FromInstance(economy);
        // Declared before the template is injected, so the signal is there for the components that
        // receive this container.
        container.signalBus().DeclareSignal<Bowfolk::Signals::UpgradeArmy>();

        Engine::GameObject* canvas = world.CreateGameObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        // The panel's part of the shipped menu, under a root of the menu's name so its paths hold.
        std::ifstream in(std::string(BOWFOLK_ASSET_DIR) + "/UI/Screens/UIMenuScreen.json");
        // A missing or broken file ends here, as parse throws on a stream it cannot read.
        const nlohmann::json menu = nlohmann::json::parse(in);
        // The components stay empty: only the panel's parts are wanted, so the menu screen's own
        // components are not built.
        nlohmann::json root = {{"name", "UIMenuScreen"},
                               {"components", nlohmann::json::array()},
                               {"children", nlohmann::json::array()}};
        for (const auto& child : menu["children"])
            if (child["name"] == "UpgradeButtons" || child["name"] == "GoldRewardButton" ||
                child["name"] == "UpgradeLetterings")
                root["children"].push_back(child);
        std::string error;
        auto tmpl = Engine::ObjectTemplate::ParseText(
            registry, root.dump(), Engine::ObjectTemplate::Kind::Template, "menu upgrades", error);
        if (!tmpl) throw std::runtime_error(error);
        Engine::ObjectTemplate::BuildOptions options;
        options.parent = &canvas->transform();
        auto roots = tmpl->Build(world, options, error);
        if (roots.empty()) throw std::runtime_error(error);
        // Injection goes before ReleaseLifecycle, so the components have their dependencies when
        // their lifecycle starts; the step after it gives them one frame before the panel is
        // looked up.
        container.InjectGameObject(*roots.front());
        world.ReleaseLifecycle(*roots.front());
        world.Step(1);
        panel = roots.front()->GetComponentInChildren<Bowfolk::UIMenuUpgradeButtons>(true);
        // The army button is checked here because the tap benchmark uses it without a check of its
        // own.
        if (!panel || !panel->ArmyButton())
            throw std::runtime_error("the menu template has no upgrade panel");
    }

    // Declared first, so it is destroyed last: the container that was given this world goes before
    // it.
    Engine::World world;
    Engine::DiContainer container;
    std::shared_ptr<Scene> scene = std::make_shared<Scene>();
    std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>();
    std::shared_ptr<Rewards> rewards = std::make_shared<Rewards>();
    std::shared_ptr<Advertiser> advertiser = std::make_shared<Advertiser>();
    std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balance =
        std::make_shared<Thornvale::Bowfolk::BalanceConfig>();
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> features =
        std::make_shared<Thornvale::Bowfolk::FeaturesConfig>();
    std::shared_ptr<Bowfolk::GearUpgradeBarConfig> gearBar =
        std::make_shared<Bowfolk::GearUpgradeBarConfig>();
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy =
        std::make_shared<Thornvale::Bowfolk::Save::EconomySave>();
    // Not owned: the component belongs to an object in the world and is valid only as long as that
    // world.
    Bowfolk::UIMenuUpgradeButtons* panel = nullptr;
};

void BM_MenuUpgradePanelRefreshWithTheAdCheck(benchmark::State& state) {
    Menu menu;
    menu.wallet->gold = 0;
    for (auto _ : state) {
        menu.panel->UpdateButtonsView();
        // Reads the outcome of the refresh in a way the compiler may not drop.
        benchmark::DoNotOptimize(menu.panel->buttonsWithAds().size());
    }
}
BENCHMARK(BM_MenuUpgradePanelRefreshWithTheAdCheck);

void BM_MenuUpgradeTapToTheRefreshedPanel(benchmark::State& state) {
    Menu menu;
    Bowfolk::UIArmyButton* army = menu.panel->ArmyButton();
    for (auto _ : state) {
        // The same upgrade each time: a free place, the gold for it, the first price.
        menu.scene->archers = 0;
        menu.economy->SetArmyLevel(0);
        menu.wallet->gold = 30;
        // Needed on every pass: the last tap spent gold, and writing the balance directly raises
        // no event that would bring the button back to its affordable state.
        army->SetEnoughMoneyState();
        army->TryUpgrade();
        benchmark::DoNotOptimize(army->CurrentState());
    }
    // The level is set to 0 on each pass, so one upgrade leaves 1 however many passes ran. A
    // refused tap would leave 0, and its short time would otherwise pass for that of an upgrade.
    // Only the last pass is checked.
    if (menu.economy->ArmyLevel() != 1) state.SkipWithError("the tap did not upgrade");
}
BENCHMARK(BM_MenuUpgradeTapToTheRefreshedPanel);

}  // namespace
