#pragma once
#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/routines/task_state.h"

namespace Engine {

template <typename T>
class Task;

namespace detail {
template <typename T>
class TaskPromise;
}  // namespace detail

// Awaits a task from a task body: resumes inline when the task completes on the body's main
// thread, through the body's dispatcher when it completes on another thread.
template <typename T>
struct TaskAwaiter {
    std::shared_ptr<TaskState<T>> state;
    std::shared_ptr<MainThreadDispatcher> dispatcher;

    bool await_ready() const noexcept { return !state || !state->IsPending(); }
    bool await_suspend(std::coroutine_handle<> awaiting) {
        Continuation c = Continuation::ForFrame(awaiting, std::move(dispatcher));
        if (state->TryAddContinuation(c)) return true;
        c.Disarm();
        return false;
    }
    T await_resume() {
        if (!state) throw OperationCanceled();
        return state->TakeForAwaiter();
    }
};

// What Task<T> and Task<void> share: a handle to the state with its status queries.
template <typename T>
class TaskBase {
public:
    using ValueType = T;
    // An empty task (default-constructed) reads as canceled when awaited.
    bool IsValid() const { return state_ != nullptr; }
    // True in any final state: succeeded, faulted or canceled.
    bool IsCompleted() const { return state_ && !state_->IsPending(); }
    bool IsCompletedSuccessfully() const { return state_ && state_->status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return state_ && state_->status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return state_ && state_->status() == TaskStatus::Canceled; }
    TaskStatus status() const { return state_ ? state_->status() : TaskStatus::Canceled; }
    // The fault, if any; reading it counts as observing it.
    std::exception_ptr Exception() const { return state_ ? state_->Exception() : nullptr; }

    // Fire and forget: nobody awaits this task, so a fault is reported (logged) as soon
    // as it happens instead of when the last handle goes.
    void Forget() const {
        if (!state_) return;
        std::weak_ptr<TaskState<T>> weak = state_;
        auto check = [weak] {
            auto s = weak.lock();
            if (!s || s->status() != TaskStatus::Faulted) return;
            s->ReportFault(s->Exception());
        };
        Continuation c = Continuation::ForCallback(check, state_->home());
        if (!state_->TryAddContinuation(c)) {
            c.Disarm();
            check();
        }
    }

    // For coroutines of other kinds; task bodies and routines await through their promise.
    TaskAwaiter<T> operator co_await() const noexcept {
        return TaskAwaiter<T>{state_, MainThreadDispatcher::Current()};
    }
    const std::shared_ptr<TaskState<T>>& state() const { return state_; }

protected:
    TaskBase() = default;
    explicit TaskBase(std::shared_ptr<TaskState<T>> state) : state_(std::move(state)) {}
    std::shared_ptr<TaskState<T>> state_;
};

// Asynchronous work with a result, awaitable from tasks and routines. Eager: a task body runs
// synchronously until its first suspension. A body is bound to
// the dispatcher current where it is made, and its continuations run on that main thread
// (see Continuation). A body that belongs to an object returns Owned<T> instead (owned.h).
// A coroutine returning Task<T> must not take references that die before it finishes, nor be
// a capturing lambda.
template <typename T>
class [[nodiscard]] Task : public TaskBase<T> {
public:
    using promise_type = detail::TaskPromise<T>;
    Task() = default;
    explicit Task(std::shared_ptr<TaskState<T>> state) : TaskBase<T>(std::move(state)) {}

    // The value; throws the fault, OperationCanceled, or std::logic_error while pending
    // (the main thread never blocks on a task).
    const T& Result() const {
        if (!this->state_) throw OperationCanceled();
        return this->state_->Value();
    }

    static Task FromResult(T value) {
        auto state = std::make_shared<TaskState<T>>();
        state->TrySetResult(std::move(value));
        return Task(std::move(state));
    }
    static Task FromException(std::exception_ptr error) {
        auto state = std::make_shared<TaskState<T>>();
        state->TrySetException(std::move(error));
        return Task(std::move(state));
    }
    static Task FromCanceled() {
        auto state = std::make_shared<TaskState<T>>();
        state->TrySetCanceled();
        return Task(std::move(state));
    }
};

// Asynchronous work without a result; see Task<T>.
template <>
class [[nodiscard]] Task<void> : public TaskBase<void> {
public:
    using promise_type = detail::TaskPromise<void>;
    Task() = default;
    explicit Task(std::shared_ptr<TaskState<void>> state) : TaskBase<void>(std::move(state)) {}

    // Throws the fault, OperationCanceled, or std::logic_error while pending.
    void Result() const {
        if (!state_) throw OperationCanceled();
        state_->TakeForAwaiter();
    }

    static Task CompletedTask() {
        auto state = std::make_shared<TaskState<void>>();
        state->TrySetResult();
        return Task(std::move(state));
    }
    static Task FromException(std::exception_ptr error) {
        auto state = std::make_shared<TaskState<void>>();
        state->TrySetException(std::move(error));
        return Task(std::move(state));
    }
    static Task FromCanceled() {
        auto state = std::make_shared<TaskState<void>>();
        state->TrySetCanceled();
        return Task(std::move(state));
    }
};

namespace detail {

// Task<T> and Owned<T>.
template <typename U>
concept IsTask = requires {
    typename std::remove_cvref_t<U>::ValueType;
    requires std::derived_from<std::remove_cvref_t<U>, TaskBase<typename std::remove_cvref_t<U>::ValueType>>;
};

// The parts of a task body's promise shared by every result type and by owned bodies.
template <typename T>
class TaskPromiseBase {
public:
    TaskPromiseBase()
        : state_(std::make_shared<TaskState<T>>()), dispatcher_(MainThreadDispatcher::Current()) {}
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
    // Destroyed before finishing (what it awaited was abandoned): so are its own awaiters.
    ~TaskPromiseBase() {
        if (state_) state_->Abandon();
    }

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept {
        try {
            throw;
        } catch (const OperationCanceled&) {
            canceled_ = true;
        } catch (...) {
            error_ = std::current_exception();
        }
    }

protected:
    // Completes the task with what the body left, once its frame is gone (so its locals are).
    struct Outcome {
        std::shared_ptr<TaskState<T>> state;
        std::exception_ptr error;
        bool canceled = false;
    };
    Outcome TakeOutcome() { return {std::move(state_), std::move(error_), canceled_}; }

    std::shared_ptr<TaskState<T>> state_;
    std::exception_ptr error_;
    bool canceled_ = false;
    // Where this body's continuations run.
    std::shared_ptr<MainThreadDispatcher> dispatcher_;
};

// Adds the result: a value for Task<T>.
template <typename T>
class TaskPromiseResult : public TaskPromiseBase<T> {
public:
    template <typename U>
    void return_value(U&& value) {
        value_.emplace(std::forward<U>(value));
    }

protected:
    // Takes the outcome; Apply after the frame is freed.
    struct Finished {
        typename TaskPromiseBase<T>::Outcome outcome;
        std::optional<T> value;
        void Apply() {
            auto& state = outcome.state;
            if (outcome.error) {
                state->TrySetException(std::move(outcome.error));
            } else if (outcome.canceled || !value) {
                state->TrySetCanceled();
            } else {
                state->TrySetResult(std::move(*value));
            }
        }
    };
    Finished TakeFinished() { return {this->TakeOutcome(), std::move(value_)}; }

private:
    std::optional<T> value_;
};

// Adds the result: none for Task<void>.
template <>
class TaskPromiseResult<void> : public TaskPromiseBase<void> {
public:
    void return_void() {}

protected:
    struct Finished {
        TaskPromiseBase<void>::Outcome outcome;
        void Apply() {
            auto& state = outcome.state;
            if (outcome.error) {
                state->TrySetException(std::move(outcome.error));
            } else if (outcome.canceled) {
                state->TrySetCanceled();
            } else {
                state->TrySetResult();
            }
        }
    };
    Finished TakeFinished() { return {TakeOutcome()}; }
};

// Completes the task only once the body's locals are gone (a lock releaser in the body is
// released before the awaiters run), and frees the frame before running them.
template <typename Promise>
struct TaskFinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Promise> frame) noexcept { Promise::Finish(frame); }
    void await_resume() const noexcept {}
};

// The promise of a task body.
template <typename T>
class TaskPromise final : public TaskPromiseResult<T> {
public:
    Task<T> get_return_object() { return Task<T>(this->state_); }
    TaskFinalAwaiter<TaskPromise> final_suspend() noexcept { return {}; }

    // A task resumes the body through the body's dispatcher.
    template <typename A>
    requires IsTask<A> TaskAwaiter<typename std::remove_cvref_t<A>::ValueType> await_transform(
        const A& task) {
        return {task.state(), this->dispatcher_};
    }
    // Anything else awaitable is awaited as it is.
    template <typename A>
    requires(!IsTask<A>) decltype(auto) await_transform(A&& awaitable) const noexcept {
        return std::forward<A>(awaitable);
    }

    static void Finish(std::coroutine_handle<TaskPromise> frame) noexcept {
        auto finished = frame.promise().TakeFinished();
        frame.destroy();
        finished.Apply();
    }
};

}  // namespace detail

}  // namespace Engine
