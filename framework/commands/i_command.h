#pragma once
#include <memory>

#include "engine/routines/task.h"

namespace Thornvale::Core {

// One step of a signal's command sequence. Commands are made as shared objects by the
// container (an asynchronous step can keep itself alive with shared_from_this).
class ICommand : public std::enable_shared_from_this<ICommand> {
public:
    virtual ~ICommand() = default;
    // A canceled command stops its sequence once it has finished.
    virtual bool isCanceled() const = 0;
    // Whether the stop is reported with a warning listing the skipped commands.
    virtual bool showCancelLog() const = 0;
    // Runs the command; the sequence goes on when the task has finished.
    virtual Engine::Task<void> ExecuteAsync() = 0;
};

}  // namespace Thornvale::Core
