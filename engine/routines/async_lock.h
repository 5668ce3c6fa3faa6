#pragma once
#include <deque>
#include <memory>
#include <mutex>

#include "engine/routines/task_completion_source.h"

namespace Engine {

// A lock that is awaited instead of blocked on: `auto held = co_await lock.LockAsync();`
// holds it until `held` goes out of scope (or Release()). Waiters get it in the order they
// asked, resumed on the main thread (inline when released there). Never hold a std::mutex
// across an await; use this.
class AsyncLock {
    struct State;

public:
    // Holds the lock while it lives; move-only.
    class [[nodiscard]] Releaser {
    public:
        Releaser() = default;
        explicit Releaser(std::shared_ptr<State> state) : state_(std::move(state)) {}
        Releaser(Releaser&& other) noexcept = default;
        Releaser& operator=(Releaser&& other) noexcept;
        Releaser(const Releaser&) = delete;
        Releaser& operator=(const Releaser&) = delete;
        ~Releaser() { Release(); }
        // Hands the lock to the next waiter (who may resume before this returns).
        void Release();
        bool IsHeld() const { return state_ != nullptr; }

    private:
        std::shared_ptr<State> state_;
    };

    AsyncLock() : state_(std::make_shared<State>()) {}

    // Completes at once when free, else when every earlier waiter has released it.
    Task<Releaser> LockAsync();
    bool IsLocked() const;
    size_t waitingCount() const;

private:
    struct State {
        std::mutex mutex;
        bool locked = false;
        std::deque<TaskCompletionSource<Releaser>> waiters;
        void Release(const std::shared_ptr<State>& self);
    };
    std::shared_ptr<State> state_;
};

}  // namespace Engine
