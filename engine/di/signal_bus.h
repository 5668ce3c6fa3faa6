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

// The marker interfaces a signal class implements, named by the class itself:
//   struct Finished : IEnding { using Markers = Engine::SignalMarkers<IEnding>; };
// A typed fire of Finished then also calls every subscriber of IEnding (which must be declared
// too), once per marker, after the subscribers of Finished. Only typed fires route markers.
template <typename... TMarkers>
struct SignalMarkers {};

namespace Detail {
struct SignalBusState;

template <typename T, typename = void>
struct MarkersOf {
    using type = SignalMarkers<>;
};
template <typename T>
struct MarkersOf<T, std::void_t<typename T::Markers>> {
    using type = typename T::Markers;
};
}  // namespace Detail

// Typed, synchronous events. Signals are declared per container's bus; a child bus routes
// fires and subscriptions to the nearest bus (itself or a parent) that declared the signal.
//
// Fire delivers in subscription order over the subscribers present when it began: one added
// during the fire is not called by it, one removed during the fire before its turn is not
// called either. Nested fires (of any signal) are allowed. A failing subscriber is logged and
// the others still run. Firing or subscribing to an undeclared signal logs an error and does
// nothing. A signal that names marker interfaces (SignalMarkers above) reaches their subscribers
// too; the list is read at compile time, so a signal without markers fires as before. Main
// thread only.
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
        if (FireErased(typeid(T), &signal, true))
            FireMarkers(signal, typename Detail::MarkersOf<T>::type{}, true);
    }
    template <typename T>
    void Fire() {
        const T signal{};
        Fire(signal);
    }
    // Fires when declared; silently does nothing otherwise. Returns whether it fired.
    template <typename T>
    bool TryFire(const T& signal) {
        if (!FireErased(typeid(T), &signal, false)) return false;
        FireMarkers(signal, typename Detail::MarkersOf<T>::type{}, false);
        return true;
    }
    template <typename T>
    bool TryFire() {
        const T signal{};
        return TryFire(signal);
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
    // The payload is passed as the marker's own subobject, so a handler's `const M&` is exact.
    template <typename T, typename... M>
    void FireMarkers([[maybe_unused]] const T& signal, SignalMarkers<M...>,
                     [[maybe_unused]] bool logUndeclared) {
        static_assert((std::is_base_of_v<M, T> && ...), "a signal's markers are its base classes");
        (FireErased(typeid(M), static_cast<const M*>(&signal), logUndeclared), ...);
    }

    const SignalBus* FindDeclaring(std::type_index signal) const;

    SignalBus* parent_;
    std::shared_ptr<Detail::SignalBusState> state_;
};

}  // namespace Engine
