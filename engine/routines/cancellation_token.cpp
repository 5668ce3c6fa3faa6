/*
 * Registering, unregistering and cancelling meet on one shared CancellationState. Its mutex guards
 * both the callback list and the change of the flag, so a callback is either in the list Cancel
 * takes or run at once by Register. Callbacks run with the mutex released, so they may use the
 * same token again.
 */
#include "engine/routines/cancellation_token.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/routines/operation_canceled.h"

namespace Engine {

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        Reset();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void CancellationRegistration::Reset() {
    if (id_ == 0) return;
    std::function<void()> dropped;  // destroyed unlocked: it may own completion sources
    if (auto state = state_.lock()) {
        std::lock_guard lock(state->mutex);
        auto& list = state->callbacks;
        auto it =
            std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == id_; });
        // Absent once Cancel has taken the list; that callback runs regardless, and Reset does not
        // wait for it.
        if (it != list.end()) {
            dropped = std::move(it->second);
            list.erase(it);
        }
    }
    id_ = 0;
    state_.reset();
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state_ || !callback) return {};
    {
        std::lock_guard lock(state_->mutex);
        // Checked under the mutex, so Cancel cannot take the list between this test and the
        // insertion.
        if (!state_->canceled.load(std::memory_order_relaxed)) {
            // Ids start at 1, leaving 0 to mark an empty registration.
            const uint64_t id = state_->nextId++;
            state_->callbacks.emplace_back(id, std::move(callback));
            return CancellationRegistration(state_, id);
        }
    }
    callback();
    return {};
}

void CancellationTokenSource::Cancel() {
    std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;
    {
        std::lock_guard lock(state_->mutex);
        // A second caller returns at once, even while the first is still running callbacks.
        if (state_->canceled.load(std::memory_order_relaxed)) return;
        state_->canceled.store(true, std::memory_order_release);
        callbacks.swap(state_->callbacks);
    }
    for (auto& [id, callback] : callbacks) {
        try {
            callback();
        } catch (...) {
            Log::Error("[Tasks] A cancellation callback threw: {}",
                       DescribeException(std::current_exception()));
        }
    }
}

}  // namespace Engine
