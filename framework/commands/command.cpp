/*
 * Turns a throw from Execute into a faulted task and records cancellation as flags, which
 * interrupt nothing already running.
 */
#include "framework/commands/command.h"

#include <exception>

namespace Thornvale::Core {

Engine::Task<void> Command::ExecuteAsync() {
    try {
        return Execute();
    } catch (...) {
        return Engine::Task<void>::FromException(std::current_exception());
    }
}

void Command::Cancel(bool showCancelLog) {
    showCancelLog_ = showCancelLog;
    isCanceled_ = true;
}

}  // namespace Thornvale::Core
