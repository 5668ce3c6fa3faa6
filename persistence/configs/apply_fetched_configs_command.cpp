/*
 * Runs the config fill as a coroutine between Lock and Unlock, turning a failure into a log line
 * instead of a stopped start-up.
 */
#include "persistence/configs/apply_fetched_configs_command.h"

#include <exception>

#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/routines/operation_canceled.h"

namespace Thornvale::Configs {

void ApplyFetchedConfigsCommand::Inject(Engine::Injector& injector) {
    Pipeline = injector.Get<IConfigPipeline>();
    signalBus_ = injector.Get<Engine::SignalBus>();
}

void ApplyFetchedConfigsCommand::Execute() {
    // Lock has to come before Apply, whose last step is the matching Unlock.
    Lock();
    Apply(std::static_pointer_cast<ApplyFetchedConfigsCommand>(shared_from_this())).Forget();
}

// Static, with the command passed by value: the coroutine frame then owns a reference and keeps
// the command alive across the await.
Engine::Task<void> ApplyFetchedConfigsCommand::Apply(std::shared_ptr<ApplyFetchedConfigsCommand> self) {
    std::exception_ptr failure;
    try {
        Engine::Task<void> applying = self->Pipeline->StopFetchingAndApply();
        co_await applying;
    } catch (...) {
        failure = std::current_exception();
    }
    // The start-up must not wait for ever on configs: the rest of the game reads whatever the
    // configs hold now.
    if (failure)
        Engine::Log::Error("[ApplyFetchedConfigsCommand] Applying the fetched configs failed: {}",
                           Engine::DescribeException(failure));
    // Reached after a failure too, and before Unlock.
    self->signalBus_->Fire<ConfigsApplied>();
    self->Unlock();
}

}  // namespace Thornvale::Configs
