#pragma once
#include "engine/routines/task_completion_source.h"
#include "framework/commands/i_command.h"

namespace Thornvale::Core {

// Base of commands whose work is synchronous but may have to wait: a command that calls
// Lock() before its Execute returns holds its sequence until Unlock(). An Unlock() that comes
// first (even inside Execute) releases it at once; a Lock() after Execute has returned has no
// effect on the running sequence. Nothing times a held command out.
class LockableCommand : public ICommand {
public:
    bool isCanceled() const final { return isCanceled_; }
    bool showCancelLog() const final { return showCancelLog_; }
    // Runs Execute; the task finishes at once, or at Unlock() when the command locked.
    Engine::Task<void> ExecuteAsync() final;

    void Lock() { isExecutionLocked_ = true; }
    // Releases the sequence; a second call does nothing. The sequence may go on (and drop
    // this command) before Unlock returns, so a command does nothing after its Unlock().
    void Unlock();
    bool isExecutionLocked() const { return isExecutionLocked_; }

protected:
    virtual void Execute() = 0;
    void Cancel(bool showCancelLog);

private:
    Engine::TaskCompletionSource<void> completion_;
    bool isExecutionLocked_ = false;
    bool isCanceled_ = false;
    bool showCancelLog_ = false;
};

}  // namespace Thornvale::Core
