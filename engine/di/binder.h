#pragma once
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/di/di_container.h"
#include "engine/di/resource_loader.h"
#include "engine/di/type_name.h"
#include "engine/log/log.h"

namespace Engine {

// A compile-time list of types (a binding's contracts, for binder extensions).
template <typename... Types>
struct TypeList {};

namespace Detail {
template <typename T>
struct SharedElement {
    using type = void;
};
template <typename T>
struct SharedElement<std::shared_ptr<T>> {
    using type = T;
};

// Calls a factory with the injector when it takes one.
template <typename F>
auto CallFactory(F& factory, Injector& injector) {
    if constexpr (std::is_invocable_v<F&, Injector&>) {
        return factory(injector);
    } else {
        return factory();
    }
}
template <typename F>
using FactoryResult =
    typename std::conditional_t<std::is_invocable_v<F&, Injector&>, std::invoke_result<F&, Injector&>,
                                std::invoke_result<F&>>::type;
}  // namespace Detail

// The part of a binding chain after the concrete type is known: the source (how objects are
// made), the scope, eagerness and identifier. Each call updates the stored binding at once,
// so the chain may stop anywhere.
template <typename Concrete, typename... Contracts>
class ConcreteBinder {
public:
    using ContractList = TypeList<Contracts...>;
    using ConcreteType = Concrete;

    ConcreteBinder(DiContainer& container, Detail::Binding& binding)
        : container_(&container), binding_(&binding) {}

    // Made with its constructor (the default source for a non-abstract, non-component type).
    ConcreteBinder& FromNew() {
        Use(Detail::BindingSource::New, [](DiContainer& owner) -> std::shared_ptr<void> {
            Injector injector(owner);
            return Detail::Construct<Concrete>(injector);
        });
        return *this;
    }

    // A ready object, shared with the giver; it is not injected, and not disposed by the container.
    template <typename U>
    ConcreteBinder& FromInstance(std::shared_ptr<U> object) {
        static_assert(std::is_convertible_v<U*, Concrete*>);
        binding_->source = Detail::BindingSource::Instance;
        binding_->scope = Detail::BindingScope::Single;
        binding_->create = nullptr;
        binding_->instance =
            std::static_pointer_cast<void>(std::static_pointer_cast<Concrete>(std::move(object)));
        if constexpr (std::is_base_of_v<Object, Concrete>)
            binding_->instanceObject = static_cast<Object*>(static_cast<Concrete*>(binding_->instance.get()));
        return *this;
    }
    // A ready object that someone else owns (a scene component, the world): not kept alive.
    ConcreteBinder& FromInstance(Concrete& object) { return FromInstance(Detail::NonOwning(&object)); }

    // Made by a factory, called with the Injector when it takes one; returns a shared_ptr or a
    // value. Its objects are not injected further, and count as made by the container (an
    // IDisposable one is disposed with it).
    template <typename F>
    ConcreteBinder& FromMethod(F factory) {
        using Result = Detail::FactoryResult<F>;
        Use(Detail::BindingSource::Method,
            [factory = std::move(factory)](DiContainer& owner) mutable -> std::shared_ptr<void> {
                Injector injector(owner);
                if constexpr (std::is_same_v<typename Detail::SharedElement<Result>::type, void>) {
                    static_assert(std::is_convertible_v<Result*, Concrete*>,
                                  "the factory must make the bound type");
                    return std::static_pointer_cast<void>(std::static_pointer_cast<Concrete>(
                        std::make_shared<Result>(Detail::CallFactory(factory, injector))));
                } else {
                    using Element = typename Detail::SharedElement<Result>::type;
                    static_assert(std::is_convertible_v<Element*, Concrete*>,
                                  "the factory must make the bound type");
                    return std::static_pointer_cast<void>(
                        std::static_pointer_cast<Concrete>(Detail::CallFactory(factory, injector)));
                }
            });
        return *this;
    }

    // The data asset stored under `name`, loaded through the IResourceLoader bound in this
    // container or a parent. A missing asset is logged and replaced by a default object.
    ConcreteBinder& FromResource(std::string name) {
        Use(Detail::BindingSource::Resource,
            [name = std::move(name)](DiContainer& owner) -> std::shared_ptr<void> {
                auto loader = owner.Resolve<IResourceLoader>();
                std::shared_ptr<void> loaded = loader->LoadResource(MakeResourceRequest<Concrete>(name));
                if (loaded) return loaded;
                if constexpr (std::is_default_constructible_v<Concrete>) {
                    Log::Error("[DiContainer] Resource '{}' for {} could not be loaded; using defaults", name,
                               TypeName<Concrete>());
                    return std::make_shared<Concrete>();
                } else {
                    return nullptr;  // the container reports a binding that gave nothing
                }
            });
        return *this;
    }

    // A new component on a new object named `name`, injected before its Awake; the world owns
    // the object, the container destroys it when disposed.
    ConcreteBinder& FromNewComponentOnNewGameObject(std::string name) {
        static_assert(std::is_base_of_v<Component, Concrete>, "only components live on objects");
        Use(Detail::BindingSource::NewComponent,
            [name = std::move(name)](DiContainer& owner) -> std::shared_ptr<void> {
                auto* component = owner.InstantiateComponentOnNewGameObject<Concrete>(name);
                owner.TrackGameObject(component->gameObject());
                return Detail::NonOwning(component);
            });
        return *this;
    }

    // The first such component in a new copy of the object template `templateName`, made through
    // the ITemplateInstantiator bound in this container or a parent; injected before its Awake.
    ConcreteBinder& FromComponentInNewPrefab(std::string templateName) {
        static_assert(std::is_base_of_v<Component, Concrete>, "only components live in templates");
        Use(Detail::BindingSource::TemplateComponent,
            [name = std::move(templateName)](DiContainer& owner) -> std::shared_ptr<void> {
                auto* component = owner.InstantiateComponentInNewTemplate<Concrete>(name);
                GameObject* root = &component->gameObject();
                while (GameObject* up = root->Parent()) root = up;
                owner.TrackGameObject(*root);
                return Detail::NonOwning(component);
            });
        return *this;
    }

    // One object for the binding (all its contracts), made when first asked for.
    ConcreteBinder& AsSingle() {
        binding_->scope = Detail::BindingScope::Single;
        return *this;
    }
    // A new object for every request (the default, except for instances).
    ConcreteBinder& AsTransient() {
        if (binding_->source != Detail::BindingSource::Instance)
            binding_->scope = Detail::BindingScope::Transient;
        return *this;
    }
    // Made when the container starts, even if nobody asks for it.
    ConcreteBinder& NonLazy() {
        binding_->eager = true;
        return *this;
    }
    // Only requests for this identifier see the binding.
    ConcreteBinder& WithId(std::string id) {
        binding_->id = std::move(id);
        return *this;
    }

    DiContainer& container() const { return *container_; }
    const Detail::Binding& binding() const { return *binding_; }

private:
    void Use(Detail::BindingSource source, std::function<std::shared_ptr<void>(DiContainer&)> create) {
        binding_->source = source;
        binding_->create = std::move(create);
        binding_->instance.reset();
        binding_->instanceObject = nullptr;
    }

    DiContainer* container_;
    Detail::Binding* binding_;
};

// The start of a binding chain: contracts known, concrete type not yet. The source calls
// without To<>() bind the first contract to itself.
template <typename... Contracts>
class ContractBinder {
    using First = std::tuple_element_t<0, std::tuple<Contracts...>>;

public:
    using ContractList = TypeList<Contracts...>;

    ContractBinder(DiContainer& container, Detail::Binding& binding)
        : container_(&container), binding_(&binding) {}

    template <typename Concrete>
    ConcreteBinder<Concrete, Contracts...> To() {
        static_assert((std::is_convertible_v<Concrete*, Contracts*> && ...),
                      "the concrete type must derive from every contract");
        binding_->upcasts = {&Detail::UpcastTo<Concrete, Contracts>...};
        binding_->disposableOf = &Detail::DisposableOf<Concrete>;
        if constexpr (std::is_base_of_v<Object, Concrete>)
            binding_->objectOf = [](void* p) -> Object* { return static_cast<Concrete*>(p); };
        else
            binding_->objectOf = nullptr;
        ConcreteBinder<Concrete, Contracts...> binder(*container_, *binding_);
        // Naming the same concrete type again keeps the source chosen so far, so a chain split
        // over statements (binder.FromMethod(...); binder.AsSingle();) means what it says.
        if (binding_->concrete == typeid(Concrete) && binding_->source != Detail::BindingSource::None)
            return binder;
        binding_->concrete = typeid(Concrete);
        binding_->source = Detail::BindingSource::None;
        binding_->create = nullptr;
        binding_->instance.reset();
        binding_->instanceObject = nullptr;
        if constexpr (!std::is_abstract_v<Concrete> && !std::is_base_of_v<Component, Concrete> &&
                      (std::is_default_constructible_v<Concrete> ||
                       std::is_constructible_v<Concrete, Injector&>))
            binder.FromNew();
        return binder;
    }

    template <typename U>
    ConcreteBinder<U, Contracts...> FromInstance(std::shared_ptr<U> object) {
        auto binder = To<U>();
        binder.FromInstance(std::move(object));
        return binder;
    }
    template <typename U>
    requires(std::is_same_v<typename Detail::SharedElement<U>::type, void>)
        ConcreteBinder<U, Contracts...> FromInstance(U& object) {
        auto binder = To<U>();
        binder.FromInstance(object);
        return binder;
    }
    // The concrete type is what the factory makes.
    template <typename F>
    auto FromMethod(F factory) {
        using Result = Detail::FactoryResult<F>;
        using Element = typename Detail::SharedElement<Result>::type;
        using Made = std::conditional_t<std::is_same_v<Element, void>, Result, Element>;
        auto binder = To<Made>();
        binder.FromMethod(std::move(factory));
        return binder;
    }

    auto FromResource(std::string name) { return To<First>().FromResource(std::move(name)); }
    auto FromNewComponentOnNewGameObject(std::string name) {
        return To<First>().FromNewComponentOnNewGameObject(std::move(name));
    }
    auto FromComponentInNewPrefab(std::string templateName) {
        return To<First>().FromComponentInNewPrefab(std::move(templateName));
    }
    auto AsSingle() { return To<First>().AsSingle(); }
    auto AsTransient() { return To<First>().AsTransient(); }
    auto NonLazy() { return To<First>().NonLazy(); }

    ContractBinder& WithId(std::string id) {
        binding_->id = std::move(id);
        return *this;
    }

    DiContainer& container() const { return *container_; }
    const Detail::Binding& binding() const { return *binding_; }

private:
    DiContainer* container_;
    Detail::Binding* binding_;
};

template <typename... Contracts>
ContractBinder<Contracts...> DiContainer::Bind() {
    static_assert(sizeof...(Contracts) > 0, "bind at least one contract");
    Detail::Binding& binding = AddBinding({std::type_index(typeid(Contracts))...});
    ContractBinder<Contracts...> binder(*this, binding);
    // A single concrete contract binds to itself until the chain says otherwise.
    using First = std::tuple_element_t<0, std::tuple<Contracts...>>;
    if constexpr (sizeof...(Contracts) == 1 && !std::is_abstract_v<First>) binder.template To<First>();
    return binder;
}

template <typename T, typename... Interfaces>
auto DiContainer::BindInterfacesTo() {
    static_assert(sizeof...(Interfaces) > 0, "list the interfaces to bind");
    return Bind<Interfaces...>().template To<T>();
}

template <typename T, typename... Interfaces>
auto DiContainer::BindInterfacesAndSelfTo() {
    return Bind<T, Interfaces...>().template To<T>();
}

}  // namespace Engine
