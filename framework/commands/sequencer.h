#pragma once
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/di/extra_arg.h"
#include "engine/di/fwd.h"
#include "engine/routines/task.h"
#include "engine/routines/task_completion_source.h"
#include "framework/commands/command_type.h"

namespace Thornvale::Core {

// The fired signal as a sequence keeps it: a copy of the object, its class name, and how to
// offer it to a new command as an explicit argument.
struct SignalPayload {
    std::string typeName;
    std::shared_ptr<void> object;
    Engine::ExtraArg (*offer)(const std::shared_ptr<void>& object) = nullptr;
};

// Runs one firing's command sequence: each command is made only when the one before it has
// finished (so it sees what its predecessors left), run, and awaited. A canceled command
// stops the sequence (with a warning when it asks); a failing one stops it with two error
// lines, and the sequence's task faults with the exception. A sequence runs synchronously
// up to its first command that waits.
class Sequencer : public std::enable_shared_from_this<Sequencer> {
public:
    static std::shared_ptr<Sequencer> Create(Engine::DiContainer& container,
                                             std::shared_ptr<const CommandList> commands,
                                             SignalPayload signal);
    Sequencer(const Sequencer&) = delete;
    Sequencer& operator=(const Sequencer&) = delete;

    // Starts the first command; the task completes when the sequence has ended (succeeds when
    // it ran to the end or was canceled, faults when a command failed).
    Engine::Task<void> Execute();

    size_t currentCommandIndex() const { return currentCommandIndex_; }
    bool isFinished() const { return done_.task().IsCompleted(); }
    // Called once when the sequence has ended, however it ended.
    void SetOnFinished(std::function<void()> onFinished) { onFinished_ = std::move(onFinished); }

private:
    Sequencer(Engine::DiContainer& container, std::shared_ptr<const CommandList> commands,
              SignalPayload signal);

    // Runs commands from currentCommandIndex_ until one waits or the sequence ends.
    void Continue();
    // After the current command's task finished: whether the sequence goes on.
    bool AfterCommand(const Engine::Task<void>& task);
    void Fail(std::exception_ptr error);
    void Finish();

    Engine::DiContainer* container_;
    std::shared_ptr<const CommandList> commands_;
    SignalPayload signal_;
    size_t currentCommandIndex_ = 0;
    std::shared_ptr<ICommand> current_;
    Engine::TaskCompletionSource<void> done_;
    std::function<void()> onFinished_;
    bool started_ = false;
};

}  // namespace Thornvale::Core
