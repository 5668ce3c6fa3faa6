#include "game/bowfolk_installer.h"

#include <string>

#include "battle/battle_bindings.h"
#include "battle/level/level_service.h"
#include "battle/level/level_service_installer.h"
#include "collection/gods/gods_bindings.h"
#include "collection/gods/ui/gods_ui_registration.h"
#include "collection/hero_cage/hero_cage_bindings.h"
#include "collection/heroes/heroes_bindings.h"
#include "collection/heroes/ui/heroes_ui_registration.h"
#include "collection/player_stats/player_stats_bindings.h"
#include "collection/skins/skins_bindings.h"
#include "collection/skins/skins_pop_up_actor.h"
#include "economy/chests/chest_loot_provider.h"
#include "economy/chests/chest_opening_coordinator.h"
#include "economy/chests/island_reward_currency.h"
#include "economy/contracts/currencies.h"
#include "economy/free_rewards/free_rewards_bindings.h"
#include "economy/reward_particles/reward_particles_bindings.h"
#include "economy/rewards/reward_service.h"
#include "economy/shop/initialize_shop_command.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/routines/tasks.h"
#include "framework/boot/internet_connection_checker.h"
#include "framework/boot/startup_steps/pending_startup_steps.h"
#include "framework/commands/binder_extensions.h"
#include "framework/commands/command_type.h"
#include "framework/game/game_signals.h"
#include "framework/services/music_controller.h"
#include "framework/tools/debug/debug_options_router.h"
#include "framework/ui/screen_registration.h"
#include "meta/daily_rewards_bindings.h"
#include "meta/flow/entry_popups_chain.h"
#include "meta/flow/level_start/level_start_bindings.h"
#include "meta/game_timers/hero_sale_timers.h"
#include "meta/meta_registration.h"
#include "meta/notifications/bowfolk/notifications_bindings.h"
#include "persistence/contracts/i_debug_switches.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_configs/game_timers_settings.h"
#include "persistence/game_configs/god_assets_collection.h"
#include "persistence/game_configs/heroes_settings.h"
#include "persistence/game_configs/islands_collection.h"
#include "persistence/game_configs/projectile_pool_settings.h"
#include "persistence/game_saves/game_saves_installer.h"
#include "persistence/settings/settings_instance.h"
#include "screens/screens_registration.h"
#include "screens/tutorials/menu_tutorials_bindings.h"
#include "services/consent_social_profile/profile/profile_bindings.h"
#include "services/consent_social_profile/social/social_bindings.h"

namespace Bowfolk {

namespace {

// The chest rolls read the land from the level service and the island amounts from the
// balance config, both looked up when a chest is rolled.
void BindChests(Engine::DiContainer& container) {
    container.Bind<Bowfolk::IChestLootProvider>()
        .FromMethod([](Engine::Injector& injector) {
            auto levels = injector.TryGet<LevelService>();
            auto balance = injector.TryGet<Thornvale::Bowfolk::BalanceConfig>();
            // The run's seeded generator, so a --seed run rolls the same chests.
            Engine::World* world = injector.container().world();
            auto random = world ? std::shared_ptr<Engine::Random>(&world->random(), [](Engine::Random*) {})
                                : std::make_shared<Engine::Random>(1);
            return std::make_shared<Bowfolk::ChestLootProvider>(
                random, [levels] { return levels ? levels->CurrentSequenceInfo().pack : 0; },
                [balance](const Thornvale::Wallet::ICurrencyType& currency, int32_t count) {
                    if (!balance) return static_cast<float>(count);
                    Thornvale::Bowfolk::RewardCurrency reward = IslandRewardCurrency(currency);
                    return balance->ModifyIslandReward(&reward, count);
                });
        })
        .AsSingle();
    container.signalBus().DeclareSignal<Bowfolk::ChestOpened>();
    container.Bind<Bowfolk::ChestOpeningCoordinator>()
        .FromMethod([](Engine::Injector& injector) {
            return std::make_shared<Bowfolk::ChestOpeningCoordinator>(
                injector.Get<Bowfolk::IChestLootProvider>(), injector.Get<Thornvale::Wallet::IWallet>(),
                injector.TryGet<Engine::SignalBus>());
        })
        .AsSingle();
}

}  // namespace

void BowfolkInstaller::InstallBindings(Engine::DiContainer& container) {
    using Settings::GameTimersSettings;
    using Thornvale::Core::FromResourceSettings;
    using Thornvale::Settings::BindSettingsInstance;

    // Settings.
    BindHeroesSettingsTypes(container);
    Thornvale::Bowfolk::HeroCage::BindHeroCageTypes(container);
    FromResourceSettings(container.Bind<GameTimersSettings>(), SettingsPath);
    BindSettingsInstance<Settings::HeroesSettings>(container);
    BindSettingsInstance<Settings::ProjectilePoolSettings>(container);

    // The save components, in the order of the save file.
    Thornvale::Bowfolk::Save::BindGameSaveComponents(container);

    // Start-up step 5 loads the shop's catalogue (the shop module binds what it fills).
    Thornvale::Core::BindCommandReplacement<InitializeShopStep, Thornvale::Shop::InitializeShopCommand>(
        container);

    // Application-wide services.
    BindShootTesterService(container);
    BindProjectilePool(container);
    BindPlayerCastleHolder(container);
    BindThemeHolder(container);
    BindLevelController(container);
    BindLevelService(container);
    BindLevelCollection(container);
    FromResourceSettings(container.Bind<Islands::IslandsCollection>(), SettingsPath);
    BindTutorialsSettings(container);
    // The free daily reward chains (Settings/ChainRewardsCollection) and the factory of their
    // tiles. The popup that makes the tiles lives on the loading scene's canvas, which does not
    // see the battle scene's bindings, so the factory is bound here.
    Meta::DailyReward::BindChainRewardsCollection(container);
    Meta::DailyReward::BindFreeRewardAssetFactory(container);
    BindContentLoader(container);
    container.Bind<Bowfolk::MusicController>().FromComponentInNewPrefab("MusicController").AsSingle();
    BindStatuesSettings(container);
    BindGodLevelAccess(container);
    BindGodPerkAccess(container);
    BindGodsShop(container);
    BindGodCardsOfferService(container);
    BindGodCardsShop(container);
    BindGodLevelRewardService(container);
    Gameplay::UI::BindGodCardFactory(container);
    BindStatueSpawnPointProvider(container);
    BindSettingsInstance<Thornvale::Bowfolk::GodAssetsCollection>(container);
    BindPlayerGameplayData(container);
    // TapHintPointerFactory, TapHintPointerSettings and UIHighlighting.
    BindMenuTutorialFramework(container);
    BindFadeOverlayProvider(container);
    BindUIControllerProvider(container);
    BindUIWindowCache(container);
    container.Bind<IInternetConnectionChecker>().To<InternetConnectionChecker>().AsSingle();
    BindGameTimersManager(container);
    BindHeroSaleTimers(container);
    BindHeroesUi(container);
    BindLevelLoader(container);
    BindHeroManagerProvider(container);
    // Hero cage: HeroCageService, the HeroCageSettings settings instance and HeroCageSave.
    Thornvale::Bowfolk::HeroCage::BindHeroCageService(container);
    PlayerStats::BindPlayerStatsService(container);
    // Notifications: their signals, the game's reminders, the permission checker, the periodic
    // reminders' settings and the start-up step that reports a start from a reminder.
    DeclareNotificationSignals(container.signalBus());
    Thornvale::Bowfolk::Notifications::BindNotifications(container);
    // Daily rewards: the calendar (also the battle's IDailyRewards and a save record), its
    // applicator, the DailyRewardsSettings instance and the free daily reward's start-up presenter.
    Thornvale::Bowfolk::Meta::DailyRewards::BindDailyReward(container);
    // Skins: the catalogue's settings, the collection and its shop, and the SkinPreview provider.
    BindSkins(container);
    // The new-skin popup's actor: one for the game, its rotation interval from the skins settings.
    BindSkinsPopUpActor(container);
    Thornvale::Bowfolk::Save::BindPlayerProfiler(container);
    BindGodsPreviewProvider(container);
    // ISocialService over the games-service stand-in, with the start-up sign-in step, and the
    // achievements tracker that listens to the game's signals.
    Ombrel::Social::BindSocialService(container);
    Ombrel::Social::BindSocialAchievementsTracker(container);
    // The profile backend's client, started by the late-initialisation step when an endpoint is
    // configured.
    UserProfilePackage::BindProfileBackend(container);
    BindLevelProvider(container);
    // Feature unlocks: the status, its announcement settings and the announcing service.
    BindFeaturesUnlock(container);
    // The advertising facade and the analytics trackers are their own modules (AdsInstaller,
    // AppLovinMaxAdsInstaller, BowfolkAnalyticsInstaller). The slingshot tickets a win pays are
    // bound by the slingshot mode's own module.
    // The chests' loot provider and opening coordinator.
    BindChests(container);
    // Every rewarded action pays with Davizer first, else with an advertisement; its popup step
    // reaches the scene's screens through the game screens.
    BindRewardScreens(container);
    container.Bind<Davizer::IRewardService, Thornvale::UI::IRewardAvailability, Davizer::RewardService>()
        .To<Davizer::RewardService>()
        .AsSingle();

    // The game's signals, before the flows that hear them.
    DeclareMainGameSignals(container.signalBus());

    // The menu's waiting popups, one at a time, on every arrival in the menu.
    Thornvale::Bowfolk::Flow::BindEntryPopupsChain(container);
    // Every level start: the start-animation wait, the start buffs, the hero balloon, the shooting tutorials.
    LevelFlow::BindLevelStartChain(container);

    // Reward particles: RewardParticlesSettings, ParticlesAttractors, the RewardParticlesWindow
    // provider and the ticked RewardParticles service.
    Thornvale::Bowfolk::UI::BindRewardParticles(container);
}

std::shared_ptr<Thornvale::Core::IModuleInitializer> BowfolkInstaller::moduleInitializer() {
    return std::make_shared<Initializer>();
}

void BowfolkInstaller::Initializer::Inject(Engine::Injector& injector) {
    DebugOptionsRouter = injector.TryGet<Thornvale::DebugPanel::DebugOptionsRouter>();
    DebugConfig = injector.TryGet<IDebugSwitches>();
    if (auto world = injector.TryGet<Engine::World>()) world_ = world.get();
}

Engine::Task<void> BowfolkInstaller::Initializer::Prepare() {
    using namespace Thornvale::DebugPanel;
    if (DebugOptionsRouter) {
        auto overlay = std::make_shared<ToggleOption>();
        overlay->Name = std::string(kOverlayOption);
        overlay->Default = DebugConfig && DebugConfig->overlayIsEnabled();
        overlay->OnValueChanged = [switches = DebugConfig](bool value) {
            if (switches) switches->ChangeOverlayState(value);
        };
        DebugOptionsRouter->AddOption(overlay);

        auto focusEnemy = std::make_shared<ToggleOption>();
        focusEnemy->Name = std::string(kFocusEnemyOption);
        focusEnemy->Default = false;
        focusEnemy->Saveable = false;
        focusEnemy->OnValueChanged = [switches = DebugConfig](bool value) {
            if (switches) switches->SetFocusEnemy(value);
        };
        DebugOptionsRouter->AddOption(focusEnemy);

        auto frameRate = std::make_shared<FloatOption>();
        frameRate->Name = std::string(kTargetFrameRateOption);
        frameRate->Min = 1.0f;
        frameRate->Max = 60.0f;
        frameRate->Default = 60.0f;
        frameRate->OnValueChanged = [world = world_](float value) {
            if (world)
                world->time().SetTargetFrameRate(
                    Engine::Mathf::SaturateToInt(value));  // truncates, saturating
        };
        DebugOptionsRouter->AddOption(frameRate);
    } else {
        Engine::Log::Warning(
            "[BowfolkInstaller] No debug options router is bound; the game's debug options are left out");
    }
    if (world_) {
        Engine::Task<void> frame = Engine::Tasks::NextFrame(*world_);
        co_await frame;
    }
}

}  // namespace Bowfolk
