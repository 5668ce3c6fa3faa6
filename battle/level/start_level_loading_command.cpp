/*
 * Starts the level loader when this command is executed; Inject must run or Loader be set first,
 * since without a loader it only logs an error.
 */
#include "battle/level/start_level_loading_command.h"

#include "battle/level/level_loader.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"

namespace Bowfolk {

void StartLevelLoadingCommand::Inject(Engine::Injector& injector) {
    Loader = injector.TryGet<LevelLoader>();
}

void StartLevelLoadingCommand::Execute() {
    if (!Loader) {
        Engine::Log::Error("[StartLevelLoadingCommand] No level loader is bound; no level will load");
        return;
    }
    Loader->StartLoading();
}

}  // namespace Bowfolk
