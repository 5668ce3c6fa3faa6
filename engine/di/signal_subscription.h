#pragma once
#include <cstdint>
#include <memory>
#include <typeindex>

namespace Engine {

namespace Detail {
struct SignalBusState;
void Unsubscribe(SignalBusState& state, std::type_index signal, uint64_t id);
}  // namespace Detail

// Keeps one signal handler subscribed while it lives; destroying or resetting it unsubscribes.
// Safe to outlive the bus.
class [[nodiscard]] SignalSubscription {
public:
    SignalSubscription() = default;
    SignalSubscription(std::weak_ptr<Detail::SignalBusState> state, std::type_index signal, uint64_t id)
        : state_(std::move(state)), signal_(signal), id_(id) {}
    SignalSubscription(SignalSubscription&& other) noexcept;
    SignalSubscription& operator=(SignalSubscription&& other) noexcept;
    SignalSubscription(const SignalSubscription&) = delete;
    SignalSubscription& operator=(const SignalSubscription&) = delete;
    ~SignalSubscription() { Reset(); }

    void Reset();
    // Subscribed, and the bus still lives.
    bool active() const { return id_ != 0 && !state_.expired(); }

private:
    std::weak_ptr<Detail::SignalBusState> state_;
    std::type_index signal_ = typeid(void);
    uint64_t id_ = 0;
};

}  // namespace Engine
