#include "engine/routines/async_lock.h"

namespace Engine {

AsyncLock::Releaser& AsyncLock::Releaser::operator=(Releaser&& other) noexcept {
    if (this != &other) {
        Release();
        state_ = std::move(other.state_);
    }
    return *this;
}

void AsyncLock::Releaser::Release() {
    if (auto state = std::move(state_)) state->Release(state);
}

Task<AsyncLock::Releaser> AsyncLock::LockAsync() {
    TaskCompletionSource<Releaser> waiter;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->locked) {
            state_->waiters.push_back(waiter);
            return waiter.task();
        }
        state_->locked = true;
    }
    return Task<Releaser>::FromResult(Releaser(state_));
}

bool AsyncLock::IsLocked() const {
    std::lock_guard lock(state_->mutex);
    return state_->locked;
}

size_t AsyncLock::waitingCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->waiters.size();
}

void AsyncLock::State::Release(const std::shared_ptr<State>& self) {
    TaskCompletionSource<Releaser> next;
    {
        std::lock_guard lock(mutex);
        if (waiters.empty()) {
            locked = false;
            return;
        }
        // The lock passes straight to the next waiter: it stays locked.
        next = std::move(waiters.front());
        waiters.pop_front();
    }
    // A waiter whose awaiter is gone (a stopped routine) leaves the releaser in its task;
    // it is released again when that task goes, so the queue keeps moving.
    next.TrySetResult(Releaser(self));
}

}  // namespace Engine
