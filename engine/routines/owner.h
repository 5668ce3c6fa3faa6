#pragma once
#include <utility>

#include "engine/core/fwd.h"
#include "engine/core/ref.h"

namespace Engine {

// The object a piece of work belongs to: a component, or a game object. An owned task body
// (Owned<T>) names it as its first parameter, or is a member coroutine of it, and ends with
// it; callbacks that may outlive it are bound to it; synchronous code that calls out asks
// it whether it is still there afterwards. Copyable; reads as gone once the object is
// destroyed (a default one never had an object).
class Owner {
public:
    Owner() = default;
    Owner(Component& component);
    Owner(const Component& component);
    Owner(GameObject& gameObject);
    Owner(const GameObject& gameObject);

    // Not destroyed yet (destruction asked for but not done yet still counts as here).
    bool IsAlive() const { return static_cast<bool>(object_); }
    explicit operator bool() const { return IsAlive(); }
    Object* object() const { return object_.Get(); }

    // A callable that runs fn while the owner is alive and does nothing afterwards: for
    // callbacks handed to something that may outlive the owner (a tween, a service).
    template <typename F>
    auto Bind(F fn) const {
        return [object = object_, fn = std::move(fn)](auto&&... args) mutable {
            if (object) fn(std::forward<decltype(args)>(args)...);
        };
    }

private:
    Ref<Object> object_;
};

}  // namespace Engine
