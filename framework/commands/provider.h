#pragma once
#include "engine/core/ref.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"

namespace Thornvale::Core {

// Lazy access to a scene object that may not exist yet, or may have been replaced by a
// newer one after its scene reloaded. Read it when acting; never keep the value.
template <typename T>
class IProvider {
public:
    virtual ~IProvider() = default;
    // The object registered last; empty before one registers and once it is destroyed.
    virtual T* instance() const = 0;
};

// Where a scene object registers itself for its provider.
template <typename T>
class IRegistry {
public:
    virtual ~IRegistry() = default;
    // Replaces whatever was registered before.
    virtual void Registry(T* object) = 0;
};

// Holds the object registered last through a weak handle, so a destroyed object reads empty.
template <typename T>
class Provider final : public IProvider<T>, public IRegistry<T> {
public:
    T* instance() const override { return instance_.Get(); }
    void Registry(T* object) override { instance_ = object; }

private:
    Engine::Ref<T> instance_;
};

// Binds one shared Provider<T> through both interfaces.
template <typename T>
auto BindProvider(Engine::DiContainer& container) {
    return container.Bind<IProvider<T>, IRegistry<T>>().template To<Provider<T>>().AsSingle();
}

// The same, also exposing the provider class itself.
template <typename T>
auto BindProviderAndSelf(Engine::DiContainer& container) {
    return container.Bind<IProvider<T>, IRegistry<T>, Provider<T>>().template To<Provider<T>>().AsSingle();
}

}  // namespace Thornvale::Core
