#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/core/connection.h"
#include "engine/core/event.h"

namespace Engine {

namespace Detail {
struct SignalBusState;
}  // namespace Detail

// Typed, synchronous events. Signals are declared per container's bus; a child bus routes
// fires and subscriptions to the nearest bus (itself or a parent) that declared the signal.
//
// Fire delivers in subscription order over the subscribers present when it began: one added
// during the fire is not called by it, one removed during the fire before its turn is not
// called either. Nested fires (of any signal) are allowed. A failing subscriber is logged and
// the others still run. Firing or subscribing to an undeclared signal logs an error and does
// nothing. Main thread only.
class SignalBus {
public:
    explicit SignalBus(SignalBus* parent = nullptr);
    ~SignalBus();
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    SignalBus* parent() const { return parent_; }

    template <typename T>
    void DeclareSignal() {
        Declare(typeid(T));
    }
    // Declared on this bus or a parent.
    template <typename T>
    bool IsDeclared() const {
        return FindDeclaring(typeid(T)) != nullptr;
    }

    template <typename T>
    void Fire(const T& signal) {
        FireErased(typeid(T), &signal, true);
    }
    template <typename T>
    void Fire() {
        const T signal{};
        FireErased(typeid(T), &signal, true);
    }
    // Fires when declared; silently does nothing otherwise. Returns whether it fired.
    template <typename T>
    bool TryFire(const T& signal) {
        return FireErased(typeid(T), &signal, false);
    }
    template <typename T>
    bool TryFire() {
        const T signal{};
        return FireErased(typeid(T), &signal, false);
    }

    // The handler takes `const T&` or nothing.
    template <typename T, typename F>
    Connection Subscribe(F&& handler) {
        if constexpr (std::is_invocable_v<F&, const T&>) {
            return Subscribe(typeid(T), [h = std::forward<F>(handler)](const void* signal) mutable {
                h(*static_cast<const T*>(signal));
            });
        } else {
            static_assert(std::is_invocable_v<F&>, "a handler takes the signal (const T&) or nothing");
            return Subscribe(typeid(T), [h = std::forward<F>(handler)](const void*) mutable { h(); });
        }
    }
    // Type-erased form for machinery that knows signals by type only; the handler gets a
    // pointer to the fired object of that type.
    Connection Subscribe(std::type_index signal, std::function<void(const void*)> handler);

    // The fire behind the typed calls; returns false (logging when asked) for an undeclared signal.
    bool FireErased(std::type_index signal, const void* payload, bool logUndeclared = true);
    void Declare(std::type_index signal);
    // Raised after each fire of a signal declared on this bus or on a bus below it, once its
    // subscribers have run; for machinery that waits on signals by type (scripted play).
    Event<std::type_index>& signalFired();
    // Live subscribers of a signal on the bus that declared it.
    size_t SubscriberCount(std::type_index signal) const;

private:
    const SignalBus* FindDeclaring(std::type_index signal) const;

    SignalBus* parent_;
    std::shared_ptr<Detail::SignalBusState> state_;
};

}  // namespace Engine
