#pragma once
#include "framework/commands/i_command.h"

namespace Thornvale::Core {

// Base of commands whose work is asynchronous: the command has finished when the task
// its Execute returns has.
class Command : public ICommand {
public:
    bool isCanceled() const final { return isCanceled_; }
    bool showCancelLog() const final { return showCancelLog_; }
    // Runs Execute; an exception thrown before its first wait faults the task.
    Engine::Task<void> ExecuteAsync() final;

protected:
    virtual Engine::Task<void> Execute() = 0;
    void Cancel(bool showCancelLog);

private:
    bool isCanceled_ = false;
    bool showCancelLog_ = false;
};

}  // namespace Thornvale::Core
