#include "persistence/configs/init_configs_fetching_command.h"

#include "engine/di/injector.h"

namespace Thornvale::Configs {

void InitConfigsFetchingCommand::Inject(Engine::Injector& injector) {
    Pipeline = injector.Get<IConfigPipeline>();
}

void InitConfigsFetchingCommand::Execute() {
    Pipeline->StartFetching(Engine::TimeSpan::FromSeconds(kFetchLimitSeconds));
}

}  // namespace Thornvale::Configs
