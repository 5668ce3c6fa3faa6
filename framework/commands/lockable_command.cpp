#include "framework/commands/lockable_command.h"

#include <exception>

namespace Thornvale::Core {

Engine::Task<void> LockableCommand::ExecuteAsync() {
    try {
        Execute();
    } catch (...) {
        return Engine::Task<void>::FromException(std::current_exception());
    }
    if (!isExecutionLocked_) return Engine::Task<void>::CompletedTask();
    return completion_.task();
}

void LockableCommand::Unlock() {
    // A copy: the awaiting sequence resumes inside TrySetResult and may destroy this command.
    Engine::TaskCompletionSource<void> completion = completion_;
    completion.TrySetResult();
}

void LockableCommand::Cancel(bool showCancelLog) {
    showCancelLog_ = showCancelLog;
    isCanceled_ = true;
}

}  // namespace Thornvale::Core
