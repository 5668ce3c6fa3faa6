#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"

namespace Engine::Detail {

// Turns a pointer to the bound concrete object into a pointer to one of its contracts.
using Upcast = std::shared_ptr<void> (*)(const std::shared_ptr<void>& concrete);

template <typename Concrete, typename Contract>
std::shared_ptr<void> UpcastTo(const std::shared_ptr<void>& concrete) {
    return std::static_pointer_cast<void>(
        std::static_pointer_cast<Contract>(std::static_pointer_cast<Concrete>(concrete)));
}

template <typename Concrete>
std::weak_ptr<IDisposable> DisposableOf(const std::shared_ptr<void>& concrete) {
    if constexpr (std::is_base_of_v<IDisposable, Concrete>) {
        return std::static_pointer_cast<IDisposable>(std::static_pointer_cast<Concrete>(concrete));
    } else {
        return {};
    }
}

enum class BindingScope { Transient, Single };
enum class BindingSource { None, New, Instance, Method, Resource, NewComponent, TemplateComponent };

// One binding as the container stores it; the binders fill it in as the chain is written.
struct Binding {
    std::vector<std::type_index> contracts;
    std::vector<Upcast> upcasts;  // per contract, set once the concrete type is known
    std::type_index concrete = typeid(void);
    std::string id;
    BindingScope scope = BindingScope::Transient;
    BindingSource source = BindingSource::None;
    bool eager = false;
    bool eagerDone = false;
    bool creating = false;  // guards against dependency cycles
    // Makes one concrete object, its dependencies resolved from the container holding the binding.
    std::function<std::shared_ptr<void>(DiContainer&)> create;
    std::weak_ptr<IDisposable> (*disposableOf)(const std::shared_ptr<void>&) = nullptr;
    // Set for concrete types the world owns (components): the cached object is checked for life.
    Object* (*objectOf)(void*) = nullptr;
    std::shared_ptr<void> instance;
    Ref<Object> instanceObject;
};

// A pointer that does not own its object: world objects belong to the world, and instances
// given by reference belong to whoever gave them.
template <typename T>
std::shared_ptr<T> NonOwning(T* object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), object);
}

}  // namespace Engine::Detail
