#pragma once
#include <cstddef>
#include <exception>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/core/fwd.h"
#include "engine/routines/cancellation_token.h"
#include "engine/routines/task.h"
#include "engine/routines/task_completion_source.h"
#include "engine/routines/task_timers.h"

namespace Engine::Tasks {

// Completes after `seconds` of game time (Scaled) or real time, in phase 4 of the first
// frame that reaches it and never in the frame it was asked in. Cancelling the token
// cancels the task: awaiting it throws OperationCanceled.
Task<void> Delay(World& world, float seconds, DelayType type = DelayType::Scaled,
                 CancellationToken token = {});
// Completes in phase 4 of the next frame.
Task<void> NextFrame(World& world, CancellationToken token = {});

// Completes when every task has: with all results in order; faulted with the first fault
// if any faulted (every fault counts as observed), else canceled if any was canceled.
template <typename T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    results.reserve(tasks.size());
    std::exception_ptr firstFault;
    bool canceled = false;
    for (auto& task : tasks) {
        try {
            results.push_back(co_await task);
        } catch (const OperationCanceled&) {
            canceled = true;
        } catch (...) {
            if (!firstFault) firstFault = std::current_exception();
        }
    }
    if (firstFault) std::rethrow_exception(firstFault);
    if (canceled) throw OperationCanceled();
    co_return results;
}
Task<void> WhenAll(std::vector<Task<void>> tasks);

// Completes with the index of the first task to complete (in any final state; an already
// complete task wins, the lowest index first). It does not observe the tasks' faults.
template <typename T>
Task<size_t> WhenAny(const std::vector<Task<T>>& tasks) {
    if (tasks.empty())
        return Task<size_t>::FromException(
            std::make_exception_ptr(std::invalid_argument("[Tasks] WhenAny of no tasks")));
    TaskCompletionSource<size_t> first;
    for (size_t i = 0; i < tasks.size() && !first.task().IsCompleted(); ++i) {
        const auto& state = tasks[i].state();
        if (!state) {
            first.TrySetResult(i);
            break;
        }
        Continuation c = Continuation::ForCallback([first, i]() mutable { first.TrySetResult(i); },
                                                   MainThreadDispatcher::Current());
        if (!state->TryAddContinuation(c)) {
            c.Disarm();
            first.TrySetResult(i);
        }
    }
    return first.task();
}

}  // namespace Engine::Tasks
