/*
 * Moves and ends a subscription; an id of 0 means it holds nothing, so a moved-from object's
 * destructor does no work.
 */
#include "engine/di/signal_subscription.h"

namespace Engine {

SignalSubscription::SignalSubscription(SignalSubscription&& other) noexcept
    : state_(std::move(other.state_)), signal_(other.signal_), id_(other.id_) {
    other.id_ = 0;
}

SignalSubscription& SignalSubscription::operator=(SignalSubscription&& other) noexcept {
    if (this != &other) {
        Reset();
        state_ = std::move(other.state_);
        signal_ = other.signal_;
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void SignalSubscription::Reset() {
    if (id_ == 0) return;
    // The id is cleared before unsubscribing, so a nested Reset returns at once.
    const uint64_t id = id_;
    id_ = 0;
    if (auto state = state_.lock()) Detail::Unsubscribe(*state, signal_, id);
    state_.reset();
}

}  // namespace Engine
