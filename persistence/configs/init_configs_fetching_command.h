#pragma once
#include <memory>

#include "engine/di/fwd.h"
#include "framework/commands/lockable_command.h"
#include "persistence/configs/iconfig_fetcher.h"

namespace Thornvale::Configs {

// Start-up step: starts the remote-config fetch with its 5-second limit and goes on at once.
class InitConfigsFetchingCommand final : public Core::LockableCommand {
public:
    static constexpr double kFetchLimitSeconds = 5.0;

    void Inject(Engine::Injector& injector);
    std::shared_ptr<IConfigPipeline> Pipeline;

protected:
    void Execute() override;
};

}  // namespace Thornvale::Configs
