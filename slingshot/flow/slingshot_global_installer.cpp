/*
 * Wires the mode together: its signals, its long-lived services, its scene services and the
 * command chains that carry it from state to state. Loading the scene leads to the menu switch,
 * which rebuilds the level and opens the menu. A finished shot fires completing or failing, which
 * brings up the win or lose screen, and the completed or failed signal that follows leads back to
 * the menu switch. The global bindings go into the application's container, while the settings and
 * scene services are bound by separate functions for the scene's own container.
 */
#include "slingshot/flow/slingshot_global_installer.h"

#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/resource_loader.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/commands/bind_signal_command_to_binder.h"
#include "framework/commands/provider.h"
#include "framework/commands/signal_wrapper.h"
#include "framework/ui/close_screen.h"
#include "framework/ui/create_screen.h"
#include "slingshot/contracts/i_slingshot_level_area_parent.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/flow/play_slingshot_music_command.h"
#include "slingshot/flow/slingshot_attempt_start_controller.h"
#include "slingshot/flow/slingshot_flow_commands.h"
#include "slingshot/flow/slingshot_level_provider.h"
#include "slingshot/flow/slingshot_next_level_move.h"
#include "slingshot/flow/slingshot_scene_loader.h"
#include "slingshot/flow/slingshot_show_ticket_offer_command.h"
#include "slingshot/gameplay/slingshot_flight_control_service.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/gameplay/slingshot_input_service.h"
#include "slingshot/gameplay/slingshot_last_attempt_body_service.h"
#include "slingshot/gameplay/slingshot_shooter.h"
#include "slingshot/screens/slingshot_ui_game_screen.h"
#include "slingshot/screens/slingshot_ui_lose_screen.h"
#include "slingshot/screens/slingshot_ui_menu_screen.h"
#include "slingshot/screens/slingshot_ui_win_screen.h"
#include "persistence/game_configs/slingshot_game_config.h"
#include "slingshot/services/slingshot_ads_schedule_service.h"
#include "slingshot/services/slingshot_game_statistics.h"
#include "slingshot/services/slingshot_jetpack_service.h"
#include "slingshot/services/slingshot_level_progress_service.h"
#include "slingshot/services/slingshot_prizes_service.h"
#include "slingshot/services/slingshot_tickets_grant_service.h"
#include "slingshot/services/slingshot_tickets_pass.h"
#include "slingshot/services/slingshot_upgrades_service.h"
#include "slingshot/world/level_saveable_registry.h"
#include "slingshot/world/level_state_saver.h"
#include "slingshot/world/slingshot_level_markers_registry.h"
#include "slingshot/world/slingshot_theme_holder.h"
#include "persistence/settings/settings_instance.h"
#include "slingshot/services/slingshot_upgrades_settings.h"

namespace SlingshotGame {

namespace {

template <typename TSignal>
void Declare(Engine::SignalBus& bus) {
    // A signal already on the bus is left alone, so declaring the set again changes nothing.
    if (!bus.IsDeclared<TSignal>()) bus.DeclareSignal<TSignal>();
}

}  // namespace

void SlingshotGlobalInstaller::InstallBindings(Engine::DiContainer& container) {
    // The signals come first, because the chains bound at the end of this method attach to them.
    DeclareSlingshotSignals(container);

    // One loader stands behind all of these contracts, so the code that asks for the interface
    // shares its state with the object that the container initializes and disposes.
    container.Bind<SlingshotSceneLoader, ISlingshotSceneLoader, Engine::IInitializable, Engine::IDisposable>()
        .To<SlingshotSceneLoader>()
        .AsSingle();
    // The upgrades with their save and the settings instance of SlingshotUpgradesSettings.
    BindSlingshotUpgrades(container);
    // The jetpack's saved access and each flight's boost, ticked each frame.
    Services::BindSlingshotJetpack(container);
    BindSlingshotLevelProvider(container);
    // The level objects' saved states, restored on every SlingshotLevelCreated.
    BindLevelStateSaver(container);
    // The scene's objects register into these providers when the scene is injected.
    Thornvale::Core::BindProvider<ISlingshotLevelAreaParent>(container);
    Thornvale::Core::BindProvider<LevelSaveableRegistry>(container);
    Thornvale::Core::BindProvider<SlingshotLevelMarkersRegistry>(container);
    BindSlingshotLevelProgressService(container);
    BindSlingshotGameStatistics(container);
    Thornvale::Core::BindProvider<SlingshotThemeHolder>(container);
    // The scene's shooter registers itself here; the flow and the screens read it through it.
    Thornvale::Core::BindProvider<SlingshotShooter>(container);
    container.Bind<Bowfolk::ISlingshotTicketsGrantService>().To<SlingshotTicketsGrantService>().AsSingle();
    container.Bind<ISlingshotTicketsPass>().To<SlingshotTicketsPass>().AsSingle();
    // The move to the next level, one durable step with the coins' wipe.
    container.Bind<SlingshotNextLevelMove, Engine::IInitializable>().To<SlingshotNextLevelMove>().AsSingle();

    BindSlingshotChains(container);
}

// Every signal that BindSlingshotChains binds or fires has its row here, so a new chain needs its
// signal added as well.
void DeclareSlingshotSignals(Engine::DiContainer& container) {
    Engine::SignalBus& bus = container.signalBus();
    Declare<SlingshotSceneLoaded>(bus);
    Declare<SlingshotSwitchToMenu>(bus);
    Declare<SlingshotLevelStarted>(bus);
    Declare<SlingshotTicketOfferRequested>(bus);
    Declare<SlingshotStuntmanFinished>(bus);
    Declare<SlingshotShotSettled>(bus);
    Declare<SlingshotLevelCompleting>(bus);
    Declare<SlingshotLevelCompleted>(bus);
    Declare<SlingshotLevelFailing>(bus);
    Declare<SlingshotLevelFailed>(bus);
    Declare<SlingshotLevelCreated>(bus);
    Declare<ISlingshotLevelEnding>(bus);
    Declare<SlingshotStuntmanLaunched>(bus);
    Declare<SlingshotAttemptLeaving>(bus);
    Declare<SlingshotExited>(bus);
    Declare<SlingshotApplicationPauseChanged>(bus);
    Declare<SlingshotUpgradePurchased>(bus);
    Declare<SlingshotTicketOfferOpened>(bus);
    Declare<SlingshotTicketOfferClosed>(bus);
}

// The steps of a chain run in the order they are written. A step that locks itself holds back
// those after it, and one that throws ends the chain, so the order below is part of the behaviour.
void BindSlingshotChains(Engine::DiContainer& container) {
    using Thornvale::Core::BindSignalToCommand;
    using Thornvale::Core::SignalWrapper;
    using Thornvale::UI::CloseScreen;
    using Thornvale::UI::CreateScreen;
    // Entering the scene takes the same path as every later return to the menu, so the level is
    // built in one place only.
    BindSignalToCommand<SlingshotSceneLoaded>(container).To<SignalWrapper<SlingshotSwitchToMenu>>();
    // The attempt is left first, while its level still stands, and all four screens are closed
    // because the switch can come from any of them. SlingshotLevelCreated has to follow the build,
    // since the saved level states are restored on it, and it precedes the menu, which so opens
    // over a finished level. If the build throws, neither the signal nor the menu follows.
    BindSignalToCommand<SlingshotSwitchToMenu>(container)
        .To<SlingshotLeaveAttemptCommand>()
        .To<PlaySlingshotMenuMusicCommand>()
        .To<CloseScreen<SlingshotUIGameScreen>>()
        .To<CloseScreen<SlingshotUIWinScreen>>()
        .To<CloseScreen<SlingshotUILoseScreen>>()
        .To<CloseScreen<SlingshotUIMenuScreen>>()
        .To<SlingshotCreateLevelCommand>()
        .To<SignalWrapper<SlingshotLevelCreated>>()
        .To<CreateScreen<SlingshotUIMenuScreen>>();
    BindSignalToCommand<SlingshotLevelStarted>(container).To<PlaySlingshotGameMusicCommand>();
    BindSignalToCommand<SlingshotTicketOfferRequested>(container).To<SlingshotShowTicketOfferCommand>();
    // Fired by SlingshotGameFlowController once the distance and the reward are settled, so the
    // win screen finds both in place. The delay sits between the two screens: the game screen is
    // closed at once and the result opens 0.3 s later.
    BindSignalToCommand<SlingshotLevelCompleting>(container)
        .To<CloseScreen<SlingshotUIGameScreen>>()
        .To<SlingshotResultScreenDelayCommand>()
        .To<CreateScreen<SlingshotUIWinScreen>>();
    BindSignalToCommand<SlingshotLevelFailing>(container)
        .To<CloseScreen<SlingshotUIGameScreen>>()
        .To<SlingshotResultScreenDelayCommand>()
        .To<CreateScreen<SlingshotUILoseScreen>>();
    // The move must come before the menu switch, whose build reads the current level number; the
    // other way round, the level just completed would be built again.
    BindSignalToCommand<SlingshotLevelCompleted>(container)
        .To<CloseScreen<SlingshotUIWinScreen>>()
        .To<SlingshotMoveToNextLevelCommand>()
        .To<SignalWrapper<SlingshotSwitchToMenu>>();
    // There is no move here, so the menu switch builds the same level number again for another
    // try.
    BindSignalToCommand<SlingshotLevelFailed>(container)
        .To<CloseScreen<SlingshotUILoseScreen>>()
        .To<SignalWrapper<SlingshotSwitchToMenu>>();
}

void BindSlingshotGameSettings(Engine::DiContainer& container) {
    // One shared, read-only tuning object, whose screen and gravity properties read this world.
    container.Bind<SlingshotGameSettings>()
        .FromMethod([](Engine::Injector& injector) {
            std::shared_ptr<SlingshotGameSettings> settings;
            // A missing loader and a failed load both leave the pointer null and end in the
            // defaults below, so whoever resolves the settings gets an object either way.
            if (auto loader = injector.TryGet<Engine::IResourceLoader>())
                settings = Engine::LoadResource<SlingshotGameSettings>(
                    *loader, std::string(SlingshotGameSettings::kAssetName));
            if (!settings) {
                Engine::Log::Error(
                    "[SlingshotGlobalInstaller] '{}' could not be loaded; the defaults are used",
                    SlingshotGameSettings::kAssetName);
                settings = std::make_shared<SlingshotGameSettings>();
            }
            // Done for the loaded asset and the defaults alike, because the properties that depend
            // on the world need it in both cases.
            settings->UseWorld(injector.container().world());
            return settings;
        })
        .AsSingle();
}

void BindSlingshotSceneServices(Engine::DiContainer& container) {
    // The receiver and the service interface lead to one object, so input handed in through the
    // one can be seen through the other.
    container.Bind<SlingshotInputService, ISlingshotInputReceiver, ISlingshotInputService>()
        .To<SlingshotInputService>()
        .AsSingle();
    container.Bind<SlingshotFlightControlService>()
        .FromMethod([](Engine::Injector& injector) {
            // The settings are looked up when the service is made, so BindSlingshotGameSettings
            // has to have run by then for the service to get them.
            return std::make_shared<SlingshotFlightControlService>(injector.TryGet<SlingshotGameSettings>());
        })
        .AsSingle();
    // The interstitial and no-ads offer schedule, counting from zero on every visit.
    container.Bind<Services::SlingshotAdsScheduleService, Engine::IInitializable, Engine::IDisposable>()
        .To<Services::SlingshotAdsScheduleService>()
        .AsSingle();
    // The starter interface and the lifecycle contracts share one controller, so the object that
    // others call is the one the container has initialized.
    container
        .Bind<SlingshotAttemptStartController, ISlingshotAttemptStarter, Engine::IInitializable,
              Engine::IDisposable>()
        .To<SlingshotAttemptStartController>()
        .AsSingle();
    container.Bind<SlingshotPrizesService, ISlingshotAttemptRewards, Engine::IInitializable, Engine::IDisposable>()
        .To<SlingshotPrizesService>()
        .AsSingle();
    // The last attempt's statue, put into every level built after it.
    BindSlingshotLastAttemptBodyService(container);
}

}  // namespace SlingshotGame
