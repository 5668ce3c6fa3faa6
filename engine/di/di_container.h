#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fwd.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/di/binding.h"
#include "engine/di/extra_arg.h"
#include "engine/di/fwd.h"
#include "engine/di/injector.h"
#include "engine/di/installer.h"
#include "engine/di/type_name.h"
#include "engine/log/log.h"

namespace Engine {

template <typename... Contracts>
class ContractBinder;

namespace Detail {
// Makes a new T: a constructor taking Injector& when there is one, then Inject when there is one.
template <typename T>
std::shared_ptr<T> Construct(Injector& injector) {
    static_assert(!std::is_base_of_v<Component, T>,
                  "components live on objects: bind them FromNewComponentOnNewGameObject, "
                  "FromComponentInNewPrefab or FromInstance");
    static_assert(!std::is_abstract_v<T>, "an abstract type needs To<Concrete>() or a From... source");
    std::shared_ptr<T> object;
    if constexpr (std::is_constructible_v<T, Injector&>) {
        object = std::make_shared<T>(injector);
    } else {
        static_assert(std::is_default_constructible_v<T>,
                      "the type needs a default constructor or one taking Engine::Injector&");
        object = std::make_shared<T>();
    }
    if constexpr (HasInjectMethod<T>) object->Inject(injector);
    return object;
}
}  // namespace Detail

// Which containers a lookup covers.
enum class Lookup {
    Chain,  // this container, then its parents
    Local,  // this container only
};

// The dependency-injection container: bindings from contracts to the way their objects are
// made, resolution that falls back to the parent chain, instantiation with injection, and
// ownership of what it makes (disposed newest first). One signal bus per container. A parent
// must outlive its children. Main thread only.
//
// List resolution (ResolveAll, Injector::GetAll) returns the outermost parent's bindings first,
// then each child's, each container's in binding order: the order in which they were installed.
class DiContainer {
public:
    explicit DiContainer(DiContainer* parent = nullptr);
    ~DiContainer();
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    DiContainer* parent() const { return parent_; }
    SignalBus& signalBus() const { return *signalBus_; }
    bool isDisposed() const { return disposed_; }

    // The world that components and templates are made in, and the scene for their new root
    // objects (the active scene when empty). Children use their parent's unless given their own.
    void SetWorld(World& world, Scene* scene = nullptr);
    World* world() const;
    Scene* objectScene() const;

    // --- bindings

    // Starts a binding of one or more contracts; the chain then names the concrete type,
    // the source, the scope and whether it is eager.
    template <typename... Contracts>
    ContractBinder<Contracts...> Bind();
    // Binds the listed interfaces (and for the second, the class itself) to one T.
    template <typename T, typename... Interfaces>
    auto BindInterfacesTo();
    template <typename T, typename... Interfaces>
    auto BindInterfacesAndSelfTo();
    // Drops a binding made earlier (its objects already made stay with the container).
    void Unbind(const Detail::Binding& binding);
    // True when a binding for T (without an identifier) exists here or, with Chain, in a parent.
    template <typename T>
    bool HasBinding(Lookup lookup = Lookup::Chain) const {
        return HasBindingErased(typeid(T), lookup);
    }

    // Runs an installer on this container.
    void Install(Installer& installer);
    template <typename TInstaller, typename... Args>
    void Install(Args&&... args);

    // Makes the eager (NonLazy) objects not made yet, in binding order. Contexts call it on start.
    void CreateEagerInstances();

    // --- resolution

    // The object bound for T; a missing or ambiguous binding is logged and throws DiException.
    template <typename T>
    std::shared_ptr<T> Resolve() {
        return std::static_pointer_cast<T>(ResolveErased(typeid(T), {}, false));
    }
    template <typename T>
    std::shared_ptr<T> ResolveId(std::string_view id) {
        return std::static_pointer_cast<T>(ResolveErased(typeid(T), id, false));
    }
    // The object bound for T, or empty when nothing is bound.
    template <typename T>
    std::shared_ptr<T> TryResolve() {
        return std::static_pointer_cast<T>(ResolveErased(typeid(T), {}, true));
    }
    template <typename T>
    std::shared_ptr<T> TryResolveId(std::string_view id) {
        return std::static_pointer_cast<T>(ResolveErased(typeid(T), id, true));
    }
    // Every binding of T without an identifier (see the class comment for the order).
    template <typename T>
    std::vector<std::shared_ptr<T>> ResolveAll(Lookup lookup = Lookup::Chain) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& object : ResolveAllErased(typeid(T), lookup))
            out.push_back(std::static_pointer_cast<T>(std::move(object)));
        return out;
    }

    // The type-erased core of the above: the object viewed as `type`.
    std::shared_ptr<void> ResolveErased(std::type_index type, std::string_view id, bool optional);
    std::vector<std::shared_ptr<void>> ResolveAllErased(std::type_index type, Lookup lookup);

    // --- making objects

    // A new T, injected from this container; the extra arguments are offered first to its
    // requests for their types. The caller owns it; if it is IDisposable it is also disposed
    // with the container, should it still live then.
    template <typename T, typename... Extras>
    std::shared_ptr<T> Instantiate(Extras&&... extras) {
        std::vector<ExtraArg> list;
        list.reserve(sizeof...(Extras));
        (list.emplace_back(std::forward<Extras>(extras)), ...);
        return InstantiateWith<T>(list);
    }
    template <typename T>
    std::shared_ptr<T> InstantiateWith(std::vector<ExtraArg>& extras) {
        CheckUsable(typeid(T));
        Injector injector(*this, &extras);
        std::shared_ptr<T> object = Detail::Construct<T>(injector);
        if constexpr (std::is_base_of_v<IDisposable, T>)
            TrackCreated(object, Detail::DisposableOf<T>(object), false);
        return object;
    }

    // Injects an object made elsewhere, if it has an Inject method.
    template <typename T>
    void Inject(T& object) {
        if constexpr (HasInjectMethod<T>) {
            Injector injector(*this);
            object.Inject(injector);
        }
    }
    // Injects every component of a hierarchy, parents first, inactive objects included.
    void InjectGameObject(GameObject& root);

    // A new object with a new T on it, injected, then given its Awake. The world owns it.
    template <typename T>
    T* InstantiateComponentOnNewGameObject(std::string name);
    // A copy of an object template, injected, then given its Awake; nullptr when the template
    // cannot be made (the instantiator logs why).
    GameObject* InstantiateTemplate(std::string_view name, Transform* parent = nullptr);
    // A copy of a template and its first T (self or children, inactive included). A template
    // without a T gets one on its root; a missing template gives a new object with a T on it.
    template <typename T>
    T* InstantiateComponentInNewTemplate(std::string_view name);

    // Marks an object the container made for a binding: it is destroyed when the container is disposed.
    void TrackGameObject(GameObject& gameObject);

    // Disposes what it made: IDisposable::Dispose newest first, then releases its objects newest
    // first and destroys the objects it made in the world. Idempotent; the destructor calls it.
    void Dispose();

    // Every contract bound in this container itself (not its parents), each once, in the order
    // first bound; lets a check resolve everything a composition root binds.
    std::vector<std::type_index> LocalContracts() const;

    // For the binders: the stored record of a new binding.
    Detail::Binding& AddBinding(std::vector<std::type_index> contracts);
    void CheckUsable(std::type_index type) const;

private:
    struct ContractEntry {
        Detail::Binding* binding;
        size_t contract;
    };
    struct CreatedObject {
        std::shared_ptr<void> strong;           // singletons and eager objects
        std::weak_ptr<IDisposable> disposable;  // disposed with the container if still alive
    };

    bool HasBindingErased(std::type_index type, Lookup lookup) const;
    std::vector<ContractEntry> Matches(std::type_index type, std::string_view id) const;
    std::shared_ptr<void> Provide(Detail::Binding& binding, size_t contract);
    std::shared_ptr<void> Create(Detail::Binding& binding);
    void TrackCreated(std::shared_ptr<void> object, std::weak_ptr<IDisposable> disposable, bool strong);
    World& RequireWorld(const char* purpose);
    // Instantiates a template with its lifecycle held back; `prepare` runs before injection.
    GameObject* InstantiateTemplateErased(std::string_view name, Transform* parent,
                                          const std::function<void(GameObject&)>& prepare);
    // Creates a held-back object for a new component, then injects and releases it.
    GameObject* CreateDeferredGameObject(std::string name);
    void ReleaseInjected(GameObject& root);

    DiContainer* parent_;
    std::shared_ptr<SignalBus> signalBus_;
    std::vector<std::unique_ptr<Detail::Binding>> bindings_;
    std::unordered_map<std::type_index, std::vector<ContractEntry>> index_;
    std::vector<CreatedObject> created_;
    size_t pruneAt_ = 64;
    std::vector<Ref<GameObject>> gameObjects_;
    World* world_ = nullptr;
    Scene* scene_ = nullptr;
    bool disposing_ = false;
    bool disposed_ = false;
};

template <typename T>
T* DiContainer::InstantiateComponentOnNewGameObject(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    GameObject* go = CreateDeferredGameObject(std::move(name));
    T* component = go->AddComponent<T>();
    ReleaseInjected(*go);
    return component;
}

template <typename T>
T* DiContainer::InstantiateComponentInNewTemplate(std::string_view name) {
    static_assert(std::is_base_of_v<Component, T>);
    T* component = nullptr;
    GameObject* root = InstantiateTemplateErased(name, nullptr, [&](GameObject& copy) {
        component = copy.GetComponentInChildren<T>(true);
        if (!component) {
            Log::Error("[DiContainer] Template '{}' has no {} component; adding one to its root", name,
                       TypeName<T>());
            component = copy.AddComponent<T>();
        }
    });
    if (root) return component;
    Log::Error("[DiContainer] Template '{}' could not be made for {}; using a new object with the component",
               name, TypeName<T>());
    return InstantiateComponentOnNewGameObject<T>(std::string(name));
}

template <typename TInstaller, typename... Args>
void DiContainer::Install(Args&&... args) {
    TInstaller installer(std::forward<Args>(args)...);
    Inject(installer);
    Install(static_cast<Installer&>(installer));
}

}  // namespace Engine

#include "engine/di/binder.h"
