/*
 * Starts the wait for server time and, if it is not over at once, locks the command and leaves the
 * unlocking to a detached task.
 */
#include "framework/services/wait_until_server_time_is_ready_command.h"

#include "engine/di/injector.h"
#include "framework/services/server_time_wait.h"

namespace Thornvale::Time {

namespace {

// Keeps the command alive until the wait is over, then lets its sequence go on.
Engine::Task<void> UnlockWhenReady(Engine::Task<void> ready,
                                   [[maybe_unused]] std::shared_ptr<Core::ICommand> owner,
                                   Core::LockableCommand* command) {
    co_await ready;
    command->Unlock();
}

}  // namespace

void WaitUntilServerTimeIsReadyCommand::Inject(Engine::Injector& injector) {
    coroutineProvider_ = injector.Get<Utils::ICoroutineProvider>();
    timeServiceSettings_ = injector.Get<TimeServiceSettings>();
    timeService_ = injector.Get<ITimeService>();
}

void WaitUntilServerTimeIsReadyCommand::Execute() {
    Engine::Task<void> ready = WaitUntilServerTimeIsReady(*timeService_, *coroutineProvider_, TimeToWait());
    if (ready.IsCompleted()) return;
    // The lock is taken before the task starts, so that Unlock finds it set even if the wait ends
    // immediately. Passing shared_from_this() makes the detached task a co-owner, which keeps the
    // raw pointer valid.
    Lock();
    UnlockWhenReady(std::move(ready), shared_from_this(), this).Forget();
}

}  // namespace Thornvale::Time
