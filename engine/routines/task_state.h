#pragma once
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/routines/continuation.h"
#include "engine/routines/main_thread_dispatcher.h"
#include "engine/routines/operation_canceled.h"

namespace Engine {

// Where a task stands; every state but Pending is final.
enum class TaskStatus : uint8_t { Pending, Succeeded, Faulted, Canceled };

// The shared state behind Task<T>: the status, the fault, the awaiters waiting for it.
// Completion is thread-safe; the awaiters' continuations run outside the lock.
class TaskStateBase {
public:
    // Remembers the calling thread's dispatcher: unobserved faults are reported there.
    TaskStateBase();
    // A fault that nobody read is reported to the unobserved-exception handler.
    virtual ~TaskStateBase();
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;

    TaskStatus status() const { return status_.load(std::memory_order_acquire); }
    bool IsPending() const { return status() == TaskStatus::Pending; }

    // Takes the continuation when the task is still pending; otherwise leaves it alone and
    // returns false so the awaiter carries on by itself.
    bool TryAddContinuation(Continuation& continuation);
    bool TrySetException(std::exception_ptr error);
    bool TrySetCanceled();
    // The producer went away without completing: the awaiters are abandoned, the task
    // stays pending for good.
    void Abandon();

    // The fault (null otherwise); reading it counts as observing it.
    std::exception_ptr Exception();
    // Throws the fault, OperationCanceled, or std::logic_error while pending.
    void ThrowIfNotSucceeded();
    // Sends a fault to the handler of the dispatcher this task was made under.
    void ReportFault(std::exception_ptr error) const;
    // The dispatcher of the world the task belongs to (an owned task's is its owner's); null
    // when it was made where none was installed, or that world is gone.
    std::shared_ptr<MainThreadDispatcher> home() const { return home_.lock(); }
    // Main thread, before anyone awaits the task.
    void SetHome(const std::shared_ptr<MainThreadDispatcher>& dispatcher) { home_ = dispatcher; }

protected:
    // Runs `store` under the lock while pending, then flips the status and dispatches.
    template <typename Store>
    bool Complete(TaskStatus status, Store&& store) {
        std::vector<Continuation> awaiting;
        {
            std::lock_guard lock(mutex_);
            if (status_.load(std::memory_order_relaxed) != TaskStatus::Pending) return false;
            store();
            status_.store(status, std::memory_order_release);
            awaiting.swap(continuations_);
        }
        for (auto& c : awaiting) c.Dispatch();
        return true;
    }

private:
    mutable std::mutex mutex_;
    std::atomic<TaskStatus> status_{TaskStatus::Pending};
    std::atomic<bool> observed_{false};
    std::exception_ptr error_;
    std::vector<Continuation> continuations_;
    std::weak_ptr<MainThreadDispatcher> home_;
};

// The state of a task with a result of type T.
template <typename T>
class TaskState final : public TaskStateBase {
public:
    bool TrySetResult(T value) {
        return Complete(TaskStatus::Succeeded, [&] { value_.emplace(std::move(value)); });
    }
    // The result for Task::Result(); throws like ThrowIfNotSucceeded.
    const T& Value() {
        ThrowIfNotSucceeded();
        return *value_;
    }
    // The result for one awaiter: a copy, or the value itself when T cannot be copied
    // (then only the first awaiter gets it).
    T TakeForAwaiter() {
        ThrowIfNotSucceeded();
        if constexpr (std::is_copy_constructible_v<T>) {
            return *value_;
        } else {
            return std::move(*value_);
        }
    }

private:
    std::optional<T> value_;
};

// The state of a task without a result.
template <>
class TaskState<void> final : public TaskStateBase {
public:
    bool TrySetResult() {
        return Complete(TaskStatus::Succeeded, [] {});
    }
    void TakeForAwaiter() { ThrowIfNotSucceeded(); }
};

}  // namespace Engine
