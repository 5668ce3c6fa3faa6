/*
 * Locks the start-up sequence, loads the settings in a detached coroutine and unlocks when that
 * ends, whether or not the load succeeded.
 */
#include "persistence/settings/initialize_settings_command.h"

#include <exception>

#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/operation_canceled.h"

namespace Thornvale::Settings {

void InitializeSettingsCommand::Inject(Engine::Injector& injector) {
    Provider = injector.Get<ISettingsProvider>();
    Registries = injector.GetAll<ISettingsInstanceRegistry>();
}

void InitializeSettingsCommand::Execute() {
    // Locking comes first because the coroutine ends in Unlock. It is given shared ownership of
    // the command, since nobody awaits the forgotten task.
    Lock();
    Load(std::static_pointer_cast<InitializeSettingsCommand>(shared_from_this())).Forget();
}

Engine::Task<void> InitializeSettingsCommand::Load(std::shared_ptr<InitializeSettingsCommand> self) {
    std::exception_ptr failure;
    try {
        Engine::Task<void> loading = self->Provider->Load();
        co_await loading;
    } catch (...) {
        // Keeping the exception instead of letting it out means both outcomes reach Unlock;
        // otherwise a failed load would hold the sequence for good.
        failure = std::current_exception();
    }
    if (failure) {
        Engine::Log::Error(
            "[InitializeSettingsCommand] The settings could not be loaded: {}; the game goes on "
            "without them",
            Engine::DescribeException(failure));
    } else {
        // Runs only after a successful load, when the provider has its assets; empty entries are
        // skipped.
        for (const auto& registry : self->Registries)
            if (registry) registry->Registry();
    }
    self->Unlock();
}

}  // namespace Thornvale::Settings
