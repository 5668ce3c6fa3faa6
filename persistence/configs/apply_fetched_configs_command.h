#pragma once
#include <memory>

#include "engine/di/fwd.h"
#include "engine/routines/task.h"
#include "framework/commands/lockable_command.h"
#include "persistence/configs/iconfig_fetcher.h"

namespace Thornvale::Configs {

// Start-up step: holds the sequence while the pipeline collects the fetch and fills every
// config, then fires ConfigsApplied and goes on. Whatever goes wrong, it goes on.
class ApplyFetchedConfigsCommand final : public Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector);
    std::shared_ptr<IConfigPipeline> Pipeline;

protected:
    void Execute() override;

private:
    static Engine::Task<void> Apply(std::shared_ptr<ApplyFetchedConfigsCommand> self);
    std::shared_ptr<Engine::SignalBus> signalBus_;
};

}  // namespace Thornvale::Configs
