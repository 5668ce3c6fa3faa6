/*
 * Wires the update prompt into a scene's container: its four signals, the save record, the
 * deciding system, the version source, the store page opener and the start-up step that runs the
 * prompt. Signals, version source and opener are added just where none exists yet, so whatever was
 * bound earlier wins; the save record and the system are bound unconditionally. The opener comes
 * from a callback that looks up the world and the data directory through the injector it is
 * handed.
 */
#include "meta/force_update/force_update_installer.h"

#include <memory>

#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/di/signal_bus.h"
#include "engine/io/data_directory.h"
#include "framework/boot/startup_steps/pending_startup_steps.h"
#include "framework/commands/command_type.h"
#include "meta/force_update/build_app_version.h"
#include "meta/force_update/flow/initialize_force_update_command.h"
#include "meta/force_update/force_update_save.h"
#include "meta/force_update/force_update_signals.h"
#include "meta/force_update/force_update_system.h"
#include "persistence/saves/save_type_catalogue.h"
#include "persistence/saves/saveable.h"
#include "platform/device/url_opener.h"

namespace Thornvale::ForceUpdate {

namespace {

// Leaves a signal the bus already knows as it is, so installing on a bus that has some of the four
// declared adds just the rest.
template <typename Signal>
void Declare(Engine::SignalBus& bus) {
    if (!bus.IsDeclared<Signal>()) bus.DeclareSignal<Signal>();
}

}  // namespace

void ForceUpdateInstaller::BattlePassSceneInstaller::InstallBindings(Engine::DiContainer& container) {
    Engine::SignalBus& bus = container.signalBus();
    Declare<Flow::ShowForceUpdateWindow>(bus);
    Declare<Flow::ClickedUpdateButton>(bus);
    Declare<Flow::ClickedLaterButton>(bus);
    Declare<Flow::GetRewardButton>(bus);

    container.Bind<Saves::SaveTypeList>().FromInstance(Saves::SaveTypeList::Of<ForceUpdateSaveData>());
    // One object answers for all four contracts, so what the system changes is what the save
    // document later reads.
    container
        .Bind<ForceUpdateSave, Engine::IInitializable, Saves::ISaveable,
              Saves::ISaveableOf<ForceUpdateSaveData>>()
        .To<ForceUpdateSave>()
        .AsSingle();
    container.Bind<ForceUpdateSystem>().To<ForceUpdateSystem>().AsSingle();
    // An override has to be bound before this installer runs; one bound here first would already
    // hold the place.
    if (!container.HasBinding<IAppVersion>()) container.Bind<IAppVersion>().To<BuildAppVersion>().AsSingle();

    // The store page opener of the update button; a run that brings its own keeps it.
    if (!container.HasBinding<Platform::IUrlOpener>())
        container.Bind<Platform::IUrlOpener>()
            .FromMethod([](Engine::Injector& injector) {
                // A world stepping a fixed frame delta is a headless run: nothing to open a page on.
                Engine::World* world = injector.container().world();
                // No world at all counts as headless too, and testing it first keeps the options
                // from being read through null.
                const bool headless = !world || world->options().fixedFrameDelta;
                auto opener =
                    std::make_shared<Platform::UrlOpener>(Platform::UrlOpener::DisplayAvailable(headless));
                // The data directory is optional: without one the opener is still returned, with
                // no trace file set here.
                if (auto data = injector.TryGet<Engine::DataDirectory>())
                    opener->SetTraceFile(data->PathOf("trace/url_opener.jsonl"));
                return opener;
            })
            .AsSingle();

    // Start-up step 13: the update prompt, holding start-up while it is up.
    Core::BindCommandReplacement<::Bowfolk::InitializeForceUpdateStep,
                                 ::Bowfolk::ForceUpdate::Flow::InitializeForceUpdateCommand>(container);
}

}  // namespace Thornvale::ForceUpdate
