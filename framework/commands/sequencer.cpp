/*
 * Runs a list of commands in order, as a loop that can suspend itself. Continue makes and starts a
 * command, then either hands its finished task straight to AfterCommand or leaves a continuation
 * on the main thread dispatcher that does so later. AfterCommand advances the index or ends the
 * run through Fail or Finish. Those two complete the task that Execute returned and then call the
 * finish callback, which must be set before Execute because a run can end inside that call.
 */
#include "framework/commands/sequencer.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/di/di_container.h"
#include "engine/di/type_name.h"
#include "engine/log/log.h"
#include "engine/routines/continuation.h"
#include "engine/routines/main_thread_dispatcher.h"
#include "engine/routines/operation_canceled.h"

namespace Thornvale::Core {

namespace {

// The exception as one log entry: its class and its message.
std::string ExceptionEntry(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return Engine::TypeName(typeid(e)) + ": " + e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

std::shared_ptr<Sequencer> Sequencer::Create(Engine::DiContainer& container,
                                             std::shared_ptr<const CommandList> commands,
                                             SignalPayload signal) {
    return std::shared_ptr<Sequencer>(new Sequencer(container, std::move(commands), std::move(signal)));
}

Sequencer::Sequencer(Engine::DiContainer& container, std::shared_ptr<const CommandList> commands,
                     SignalPayload signal)
    : container_(&container), commands_(std::move(commands)), signal_(std::move(signal)) {}

Engine::Task<void> Sequencer::Execute() {
    Engine::Task<void> task = done_.task();
    // A repeated call starts nothing again and returns the task of the same run.
    if (started_) return task;
    started_ = true;
    Continue();
    return task;
}

void Sequencer::Continue() {
    // Kept alive while it runs: finishing may drop the last outside owner.
    const std::shared_ptr<Sequencer> self = shared_from_this();
    while (currentCommandIndex_ < commands_->size()) {
        const CommandType& type = (*commands_)[currentCommandIndex_];
        Engine::Task<void> task;
        try {
            std::vector<Engine::ExtraArg> extras;
            // The extras are built afresh for each command, so what one command does to its list
            // cannot affect the next.
            if (signal_.offer && signal_.object) extras.push_back(signal_.offer(signal_.object));
            current_ = type.create(*container_, extras);
            task = current_->ExecuteAsync();
        } catch (...) {
            Fail(std::current_exception());
            return;
        }
        if (task.IsValid() && !task.IsCompleted()) {
            // Held weakly so that a pending task does not keep a dropped sequence alive: once its
            // owners let go, a late completion runs no further commands.
            std::weak_ptr<Sequencer> weak = self;
            auto resume = [weak, task] {
                auto sequencer = weak.lock();
                if (!sequencer) return;
                if (sequencer->AfterCommand(task)) sequencer->Continue();
            };
            Engine::Continuation continuation =
                Engine::Continuation::ForCallback(std::move(resume), Engine::MainThreadDispatcher::Current());
            if (task.state()->TryAddContinuation(continuation)) return;
            continuation.Disarm();  // finished meanwhile: carry on here
        }
        if (!AfterCommand(task)) return;
    }
    Finish();
}

bool Sequencer::AfterCommand(const Engine::Task<void>& task) {
    // The finished command stays alive until this step is over (it may still be unwinding).
    const std::shared_ptr<ICommand> finished = std::move(current_);
    // A canceled or invalid task faults the sequence, unlike a command that flags itself canceled,
    // which ends it successfully below.
    if (!task.IsValid() || task.IsCanceled()) {
        Fail(std::make_exception_ptr(Engine::OperationCanceled()));
        return false;
    }
    if (task.IsFaulted()) {
        Fail(task.Exception());
        return false;
    }
    // Read after the fault check, so a command that cancels and then throws still counts as
    // failed.
    if (finished && finished->isCanceled()) {
        if (finished->showCancelLog()) {
            std::string skipped;
            // With four commands and the second one canceled, the index is 1, so entries 2 and 3
            // are listed.
            for (size_t i = currentCommandIndex_ + 1; i < commands_->size(); ++i) {
                if (!skipped.empty()) skipped += "\n";
                skipped += (*commands_)[i].nameIn(*container_);
            }
            Engine::Log::Warning("Command: {} was canceled. Commands:\n{}\nwere skipped",
                                 Engine::TypeName(typeid(*finished)), skipped);
        }
        Finish();
        return false;
    }
    ++currentCommandIndex_;
    return true;
}

void Sequencer::Fail(std::exception_ptr error) {
    current_.reset();
    Engine::Log::Error(
        "Error occurred while processing command for signal: {}. See next log for more details",
        signal_.typeName);
    Engine::Log::Error(ExceptionEntry(error));
    done_.TrySetException(std::move(error));
    // Emptied before the call, so the callback runs at most once and outlives this sequencer's own
    // member if it drops the sequencer.
    if (auto onFinished = std::exchange(onFinished_, nullptr)) onFinished();
}

void Sequencer::Finish() {
    current_.reset();
    done_.TrySetResult();
    if (auto onFinished = std::exchange(onFinished_, nullptr)) onFinished();
}

}  // namespace Thornvale::Core
