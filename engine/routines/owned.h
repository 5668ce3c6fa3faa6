#pragma once
#include <concepts>
#include <coroutine>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/routines/owned_body.h"
#include "engine/routines/owner.h"
#include "engine/routines/task.h"

namespace Engine {

template <typename T>
class Owned;

namespace detail {

template <typename T>
class OwnedTaskPromise;

template <typename A>
concept IsOwnerObject =
    std::derived_from<std::remove_cvref_t<A>, Component> || std::same_as<std::remove_cvref_t<A>, GameObject>;

template <typename...>
inline constexpr bool kNoOwnerFound = false;

template <size_t I, typename... Args>
using ArgumentType = std::remove_cvref_t<std::tuple_element_t<I, std::tuple<Args..., void>>>;

// The owner of an owned body from its coroutine's parameters (for a member coroutine the first
// is the object itself): an Engine::Owner first or second, else the first when it is a
// component or a game object.
template <typename... Args>
Owner FindOwner(Args&... args) {
    if constexpr (std::same_as<ArgumentType<0, Args...>, Owner>) {
        return std::get<0>(std::tie(args...));
    } else if constexpr (sizeof...(Args) > 1 && std::same_as<ArgumentType<1, Args...>, Owner>) {
        return std::get<1>(std::tie(args...));
    } else if constexpr (sizeof...(Args) > 0 && IsOwnerObject<ArgumentType<0, Args...>>) {
        return Owner(std::get<0>(std::tie(args...)));
    } else {
        static_assert(kNoOwnerFound<Args...>,
                      "An Owned<T> coroutine names its owner first: an Engine::Owner, a component or a game "
                      "object (a member coroutine of a component is owned by it)");
        return {};
    }
}

// Awaits a task from an owned body: as TaskAwaiter, but the body resumes only while its owner
// is there; when the owner is gone at the co_await, or by the time the task completes, the
// body's frame is freed instead and its own task ends canceled.
template <typename T>
struct OwnedTaskAwaiter {
    std::shared_ptr<TaskState<T>> state;
    OwnedBody* body;
    std::shared_ptr<MainThreadDispatcher> dispatcher;

    bool await_ready() const noexcept { return !body->OwnerLost() && (!state || !state->IsPending()); }
    bool await_suspend(std::coroutine_handle<>) {
        // Held here: ending the body frees this awaiter with the frame.
        const std::shared_ptr<OwnedBody> owned = body->shared_from_this();
        if (owned->OwnerLost()) {
            owned->Cancel(false);
            return true;
        }
        Continuation c = Continuation::ForOwnedBody(owned, std::move(dispatcher));
        owned->suspended = true;
        if (state->TryAddContinuation(c)) return true;
        owned->suspended = false;
        c.Disarm();
        return false;
    }
    T await_resume() {
        if (!state) throw OperationCanceled();
        return state->TakeForAwaiter();
    }
};

// The promise of an owned task body.
template <typename T>
class OwnedTaskPromise final : public TaskPromiseResult<T> {
public:
    template <typename... Args>
    explicit OwnedTaskPromise(Args&... args) : body_(std::make_shared<OwnedBody>()) {
        body_->frame = std::coroutine_handle<OwnedTaskPromise>::from_promise(*this);
        body_->cancel = &Cancel;
        if (auto dispatcher = AdoptOwnedBody(body_, FindOwner(args...), *this->state_))
            this->dispatcher_ = std::move(dispatcher);
    }
    ~OwnedTaskPromise() { ReleaseOwnedBody(*body_); }

    Owned<T> get_return_object() { return Owned<T>(this->state_); }
    TaskFinalAwaiter<OwnedTaskPromise> final_suspend() noexcept { return {}; }

    template <typename A>
    requires IsTask<A> OwnedTaskAwaiter<typename std::remove_cvref_t<A>::ValueType> await_transform(
        const A& task) {
        return {task.state(), body_.get(), this->dispatcher_};
    }
    // Only tasks give a resume point the owner check can stand at.
    template <typename A>
    requires(!IsTask<A>) std::suspend_never await_transform(A&&) {
        static_assert(sizeof(A) == 0, "An owned task body can only co_await tasks");
        return {};
    }

    static void Finish(std::coroutine_handle<OwnedTaskPromise> frame) noexcept {
        OwnedTaskPromise& p = frame.promise();
        p.body_->frame = {};
        auto finished = p.TakeFinished();
        frame.destroy();
        finished.Apply();
    }

private:
    static void Cancel(std::coroutine_handle<> handle, bool later) {
        auto frame = std::coroutine_handle<OwnedTaskPromise>::from_address(handle.address());
        OwnedTaskPromise& p = frame.promise();
        p.body_->frame = {};
        std::shared_ptr<TaskStateBase> state = std::move(p.state_);
        std::shared_ptr<MainThreadDispatcher> dispatcher = p.dispatcher_;
        frame.destroy();
        CompleteCanceled(std::move(state), dispatcher, later);
    }

    std::shared_ptr<OwnedBody> body_;
};

}  // namespace detail

// A task whose body belongs to an object: a member coroutine of a component, or a coroutine
// that takes its owner (an Engine::Owner, a component or a game object) as its first
// parameter. It is awaited and held as a Task<T> (it is one). The body runs only while its
// owner exists: when the owner is destroyed, a body waiting at a co_await never goes on (its
// frame is freed then, its locals destroyed while the owner still exists) and the task ends
// canceled, so whoever awaits it sees OperationCanceled (in phase 4 of the next frame); a
// body running at that moment ends at its next co_await. A body can only co_await tasks,
// each a resume point where the owner is checked; its continuations run on the owner's
// world's main thread. What the body awaits is not affected by its end.
template <typename T>
class [[nodiscard]] Owned : public Task<T> {
public:
    using promise_type = detail::OwnedTaskPromise<T>;
    Owned() = default;
    explicit Owned(std::shared_ptr<TaskState<T>> state) : Task<T>(std::move(state)) {}
};

}  // namespace Engine
