#include "slingshot/slingshot_global_installer.h"

#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/di/resource_loader.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "slingshot/contracts/i_slingshot_level_area_parent.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/stand_ins/slingshot_game_flow_controller.h"
#include "slingshot/stand_ins/slingshot_level_progress_service.h"
#include "slingshot/stand_ins/slingshot_level_provider.h"
#include "slingshot/stand_ins/slingshot_scene_loader.h"
#include "slingshot/stand_ins/slingshot_upgrades_service.h"
#include "slingshot/world/slingshot_theme_holder.h"

namespace SlingshotGame {

void SlingshotGlobalInstaller::InstallBindings(Engine::DiContainer& container) {
    DeclareSlingshotSignals(container.signalBus());
    // The scene's objects register here when the scene is injected; the services reach them lazily.
    Thornvale::Core::BindProvider<ISlingshotLevelAreaParent>(container);
    Thornvale::Core::BindProvider<SlingshotThemeHolder>(container);
    container.Bind<SlingshotSceneLoader>().To<SlingshotSceneLoader>().AsSingle();
    container.Bind<ISlingshotLevelProvider>().To<SlingshotLevelProvider>().AsSingle();
    container.Bind<ISlingshotUpgradesService>().To<SlingshotUpgradesService>().AsSingle();
    container.Bind<ISlingshotLevelProgressService>().To<SlingshotLevelProgressService>().AsSingle();
}

void BindSlingshotSceneServices(Engine::DiContainer& container) {
    // One shared, read-only tuning object, whose screen and gravity properties read this world.
    container.Bind<SlingshotGameSettings>()
        .FromMethod([](Engine::Injector& injector) {
            std::shared_ptr<SlingshotGameSettings> settings;
            if (auto loader = injector.TryGet<Engine::IResourceLoader>())
                settings = Engine::LoadResource<SlingshotGameSettings>(
                    *loader, std::string(SlingshotGameSettings::kAssetName));
            if (!settings) {
                Engine::Log::Error(
                    "[SlingshotGlobalInstaller] '{}' could not be loaded; the defaults are used",
                    SlingshotGameSettings::kAssetName);
                settings = std::make_shared<SlingshotGameSettings>();
            }
            settings->UseWorld(injector.container().world());
            return settings;
        })
        .AsSingle();
    container.Bind<SlingshotGameFlowController, Engine::IInitializable, Engine::IDisposable>()
        .To<SlingshotGameFlowController>()
        .AsSingle();
}

}  // namespace SlingshotGame
