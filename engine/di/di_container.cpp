/*
 * Turns a requested type into an object by looking up bindings in an index, starting at the asked
 * container and walking up its parents. The container that holds the binding makes the object,
 * reuses it for a single scope, and records it in a creation list that disposal walks backwards.
 * World objects take a second path: they are created with their lifecycle held back, injected, and
 * only then released. Creation and disposal can both call back into the container, so the loops
 * and the state flags here are arranged to tolerate re-entry.
 */
#include "engine/di/di_container.h"

#include <algorithm>
#include <exception>

#include "engine/core/world.h"
#include "engine/di/di_exception.h"
#include "engine/di/signal_bus.h"
#include "engine/di/template_instantiator.h"

namespace Engine {
namespace {

// Logs before throwing, so the message is recorded even if a caller catches the exception. Being
// noreturn, it can end functions that return a value.
[[noreturn]] void Fail(const std::string& message) {
    Log::Error("[DiContainer] {}", message);
    throw DiException("[DiContainer] " + message);
}

std::string Describe(std::type_index type, std::string_view id) {
    if (id.empty()) return TypeName(type);
    return fmt::format("{} (id '{}')", TypeName(type), id);
}

}  // namespace

DiContainer::DiContainer(DiContainer* parent)
    : parent_(parent), signalBus_(std::make_shared<SignalBus>(parent ? parent->signalBus_.get() : nullptr)) {
    // Every container offers itself and its bus, so objects reach the container that made them.
    Bind<DiContainer>().FromInstance(*this);
    Bind<SignalBus>().FromInstance(signalBus_);
}

DiContainer::~DiContainer() {
    Dispose();
}

void DiContainer::SetWorld(World& world, Scene* scene) {
    world_ = &world;
    scene_ = scene;
}

World* DiContainer::world() const {
    // The nearest container with a world wins, so a child's own world hides its parent's.
    for (const DiContainer* c = this; c; c = c->parent_)
        if (c->world_) return c->world_;
    return nullptr;
}

// Tests world_ rather than scene_, so world and scene come from the same SetWorld call. A
// container given a world with a null scene yields null here, not a parent's scene.
Scene* DiContainer::objectScene() const {
    for (const DiContainer* c = this; c; c = c->parent_)
        if (c->world_) return c->scene_;
    return nullptr;
}

World& DiContainer::RequireWorld(const char* purpose) {
    if (World* w = world()) return *w;
    // Reached only when no container in the chain was given a world; objectScene() is then null
    // too.
    if (auto bound = TryResolve<World>()) return *bound;
    Fail(fmt::format("No world to make {} in: give the container one with SetWorld", purpose));
}

// ---------------------------------------------------------------- bindings

Detail::Binding& DiContainer::AddBinding(std::vector<std::type_index> contracts) {
    if (disposed_) Fail(fmt::format("Binding {} in a disposed container", TypeName(contracts.front())));
    auto binding = std::make_unique<Detail::Binding>();
    binding->contracts = std::move(contracts);
    Detail::Binding& ref = *binding;
    // The position i is kept because Provide uses it to pick the matching upcast: for Bind<A, B>,
    // the entry under B holds 1 and selects upcasts[1]. The raw pointer stays valid while
    // bindings_ grows, since each binding has its own heap allocation.
    for (size_t i = 0; i < ref.contracts.size(); ++i) index_[ref.contracts[i]].push_back({&ref, i});
    bindings_.push_back(std::move(binding));
    return ref;
}

void DiContainer::Unbind(const Detail::Binding& binding) {
    // Index entries go first because they point at the binding, and its contract list is needed to
    // find them. The caller's reference dangles once bindings_ is erased below.
    for (const auto& contract : binding.contracts) {
        auto it = index_.find(contract);
        if (it == index_.end()) continue;
        auto& entries = it->second;
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&](const ContractEntry& e) { return e.binding == &binding; }),
                      entries.end());
    }
    bindings_.erase(std::remove_if(bindings_.begin(), bindings_.end(),
                                   [&](const auto& b) { return b.get() == &binding; }),
                    bindings_.end());
}

bool DiContainer::HasBindingErased(std::type_index type, Lookup lookup) const {
    // With Local the step yields null, which ends the loop after this container.
    for (const DiContainer* c = this; c; c = lookup == Lookup::Chain ? c->parent_ : nullptr)
        if (!c->Matches(type, {}).empty()) return true;
    return false;
}

void DiContainer::Install(Installer& installer) {
    CheckUsable(typeid(installer));
    installer.InstallBindings(*this);
}

void DiContainer::CreateEagerInstances() {
    CheckUsable(typeid(DiContainer));
    // Index loop: making an object may add bindings.
    for (size_t i = 0; i < bindings_.size(); ++i) {
        Detail::Binding& binding = *bindings_[i];
        if (!binding.eager || binding.eagerDone) continue;
        // Set before making the object, so a nested call does not start it again, and a binding
        // whose creation threw is not retried by a later call.
        binding.eagerDone = true;
        if (binding.scope == Detail::BindingScope::Single) {
            Provide(binding, 0);
        } else {
            // An eager transient still needs someone to keep it: the container does.
            std::shared_ptr<void> object = Create(binding);
            TrackCreated(object,
                         binding.disposableOf ? binding.disposableOf(object) : std::weak_ptr<IDisposable>(),
                         true);
        }
    }
}

// ---------------------------------------------------------------- resolution

std::vector<DiContainer::ContractEntry> DiContainer::Matches(std::type_index type,
                                                             std::string_view id) const {
    // Returns a copy, so callers can make objects, which may add bindings to this index, while
    // they go through the result. An empty id matches only bindings without one; a binding with an
    // id is not found by a plain request.
    std::vector<ContractEntry> out;
    auto it = index_.find(type);
    if (it == index_.end()) return out;
    for (const ContractEntry& entry : it->second)
        if (entry.binding->id == id) out.push_back(entry);
    return out;
}

void DiContainer::CheckUsable(std::type_index type) const {
    // Checks disposed_ and not disposing_, which keeps resolution open to services while they are
    // being disposed.
    if (disposed_) Fail(fmt::format("Asked for {} from a disposed container", TypeName(type)));
}

std::shared_ptr<void> DiContainer::ResolveErased(std::type_index type, std::string_view id, bool optional) {
    CheckUsable(type);
    for (DiContainer* c = this; c; c = c->parent_) {
        std::vector<ContractEntry> matches = c->Matches(type, id);
        if (matches.empty()) continue;
        // Ambiguity is judged within one container: a single match in a child hides any number in
        // its parents. An optional request fails here as well, since optional covers only a
        // missing binding.
        if (matches.size() > 1)
            Fail(fmt::format("{} has {} bindings; asking for one is ambiguous (use ResolveAll or WithId)",
                             Describe(type, id), matches.size()));
        // The owning container makes the object, so its dependencies are looked up from there. A
        // service bound in a parent does not see the bindings of the child that asked for it.
        return c->Provide(*matches.front().binding, matches.front().contract);
    }
    if (optional) return {};
    Fail(fmt::format("No binding for {}", Describe(type, id)));
}

std::vector<std::shared_ptr<void>> DiContainer::ResolveAllErased(std::type_index type, Lookup lookup) {
    CheckUsable(type);
    std::vector<DiContainer*> chain;
    for (DiContainer* c = this; c; c = lookup == Lookup::Chain ? c->parent_ : nullptr) chain.push_back(c);
    std::vector<std::shared_ptr<void>> out;
    // The chain was gathered from child to parent, so walking it in reverse puts the outermost
    // parent first. Objects that Provide returns empty are left out of the list.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const ContractEntry& entry : (*it)->Matches(type, {}))
            if (auto object = (*it)->Provide(*entry.binding, entry.contract))
                out.push_back(std::move(object));
    }
    return out;
}

std::shared_ptr<void> DiContainer::Provide(Detail::Binding& binding, size_t contract) {
    if (binding.upcasts.empty() || (!binding.create && !binding.instance))
        Fail(fmt::format("The binding of {} is incomplete: give it To<T>() or a From... source",
                         TypeName(binding.contracts[contract])));
    std::shared_ptr<void> concrete;
    if (binding.scope == Detail::BindingScope::Single) {
        if (!binding.instance) {
            // The instance is stored only after Create returns, so a request for it during its own
            // creation enters Create again and is caught there as a cycle. Objects with an
            // objectOf get no disposable entry, so Dispose() does not call IDisposable on them.
            binding.instance = Create(binding);
            // Instances given to the binding are the giver's; what the container made is its own.
            TrackCreated(binding.instance,
                         binding.disposableOf && !binding.objectOf ? binding.disposableOf(binding.instance)
                                                                   : std::weak_ptr<IDisposable>(),
                         true);
        } else if (binding.instanceObject.WasSet() && !binding.instanceObject) {
            Log::Warning("[DiContainer] The {} bound here was destroyed; resolving it gives nothing",
                         TypeName(binding.concrete));
            // Even a non-optional Resolve can therefore return empty, when the bound world object
            // is gone.
            return {};
        }
        concrete = binding.instance;
    } else {
        concrete = Create(binding);
        // Held weakly: the caller owns a transient, and the container only disposes it if it still
        // lives at that point.
        if (binding.disposableOf && !binding.objectOf)
            TrackCreated(concrete, binding.disposableOf(concrete), false);
    }
    // Adjusts the pointer to the requested contract while the concrete type is still known; the
    // templates' static_pointer_cast from void relies on receiving exactly that view.
    return binding.upcasts[contract](concrete);
}

std::shared_ptr<void> DiContainer::Create(Detail::Binding& binding) {
    // If A asks for B while being made and B asks for A, the second Create of A finds the flag set
    // and fails instead of recursing without end.
    if (binding.creating)
        Fail(fmt::format("Circular dependency: making {} needs itself", TypeName(binding.concrete)));
    binding.creating = true;
    std::shared_ptr<void> object;
    try {
        object = binding.create(*this);
    } catch (...) {
        // Cleared on failure too, or the next attempt would be reported as a cycle.
        binding.creating = false;
        throw;
    }
    binding.creating = false;
    if (!object) Fail(fmt::format("The binding of {} gave nothing", TypeName(binding.concrete)));
    // Lets Provide notice later that a shared world object was destroyed. A transient has no one
    // object to watch.
    if (binding.objectOf && binding.scope == Detail::BindingScope::Single)
        binding.instanceObject = binding.objectOf(object.get());
    return object;
}

void DiContainer::TrackCreated(std::shared_ptr<void> object, std::weak_ptr<IDisposable> disposable,
                               bool strong) {
    if (!strong && disposable.expired()) return;
    // Entries are added once an object is finished, so dependencies resolved during its
    // construction come before it. Walking backwards then disposes the dependent before what it
    // uses.
    created_.push_back({strong ? std::move(object) : nullptr, std::move(disposable)});
    if (created_.size() < pruneAt_ || disposing_) return;
    // Transient objects the callers have dropped need no disposing any more.
    created_.erase(std::remove_if(created_.begin(), created_.end(),
                                  [](const CreatedObject& o) { return !o.strong && o.disposable.expired(); }),
                   created_.end());
    // Doubling keeps the sweeps rare: if 50 of 64 entries survive, the next sweep comes at 100; if
    // 20 survive, it stays at 64.
    pruneAt_ = std::max<size_t>(64, created_.size() * 2);
}

// ---------------------------------------------------------------- objects in the world

void DiContainer::InjectGameObject(GameObject& root) {
    CheckUsable(typeid(GameObject));
    // Collected first: an Inject may add objects, which are not part of this pass.
    std::vector<Ref<Component>> targets;
    root.VisitHierarchy(true, [&](const GameObject& go) {
        for (const auto& component : go.components())
            if (!component->IsDestroyPending()) targets.emplace_back(component.get());
        return true;
    });
    Injector injector(*this);
    // An earlier Inject may have destroyed a component collected above; its Ref then gives null
    // and it is skipped.
    for (auto& ref : targets)
        if (Component* component = ref.Get()) component->Inject(injector);
}

GameObject* DiContainer::CreateDeferredGameObject(std::string name) {
    World& w = RequireWorld("a new object");
    GameObjectOptions options;
    options.scene = objectScene();
    // The caller adds its component and then calls ReleaseInjected, so the component has its
    // services before Awake.
    options.deferLifecycle = true;
    return w.CreateGameObject(std::move(name), std::move(options));
}

void DiContainer::ReleaseInjected(GameObject& root) {
    // Must come before the release, which lets Awake run.
    InjectGameObject(root);
    root.world().ReleaseLifecycle(root);
}

GameObject* DiContainer::InstantiateTemplateErased(std::string_view name, Transform* parent,
                                                   const std::function<void(GameObject&)>& prepare) {
    // A missing instantiator binding throws, while a template that cannot be made returns null
    // below.
    auto instantiator = Resolve<ITemplateInstantiator>();
    TemplateInstanceOptions options;
    options.parent = parent;
    options.scene = parent ? nullptr : objectScene();
    options.deferLifecycle = true;
    GameObject* root = instantiator->InstantiateTemplate(name, options);
    if (!root) return nullptr;
    // Runs before injection, so a component that prepare adds is injected along with the rest.
    if (prepare) prepare(*root);
    ReleaseInjected(*root);
    return root;
}

GameObject* DiContainer::InstantiateTemplate(std::string_view name, Transform* parent) {
    CheckUsable(typeid(GameObject));
    return InstantiateTemplateErased(name, parent, nullptr);
}

void DiContainer::TrackGameObject(GameObject& gameObject) {
    // Stored as a Ref, so an object destroyed earlier is simply passed over in Dispose().
    gameObjects_.emplace_back(&gameObject);
}

// ---------------------------------------------------------------- disposal

void DiContainer::Dispose() {
    if (disposed_ || disposing_) return;
    // Services may still ask for others while they dispose; only afterwards is the container closed.
    disposing_ = true;
    // Counts down by index because a Dispose call may make objects and grow created_, which would
    // invalidate iterators. TrackCreated does not prune while disposing_ is set, so positions do
    // not shift.
    for (size_t i = created_.size(); i-- > 0;) {
        auto disposable = created_[i].disposable.lock();
        if (!disposable) continue;
        // One failing service must not keep the others from being disposed, nor let an exception
        // out of the destructor.
        try {
            disposable->Dispose();
        } catch (const std::exception& e) {
            Log::Error("[DiContainer] Disposing {} failed: {}", TypeName(typeid(*disposable)), e.what());
        } catch (...) {
            Log::Error("[DiContainer] Disposing {} failed", TypeName(typeid(*disposable)));
        }
    }
    disposed_ = true;
    // Bindings keep the singletons too: drop those first, then the owned list newest first.
    for (auto& binding : bindings_)
        if (binding->source != Detail::BindingSource::Instance) binding->instance.reset();
    while (!created_.empty()) created_.pop_back();
    // The index points into the bindings, so it is emptied before they are destroyed.
    index_.clear();
    while (!bindings_.empty()) bindings_.pop_back();
    for (auto it = gameObjects_.rbegin(); it != gameObjects_.rend(); ++it)
        if (GameObject* go = it->Get()) go->world().Destroy(go);
    gameObjects_.clear();
}

}  // namespace Engine

namespace Engine {

std::vector<std::type_index> DiContainer::LocalContracts() const {
    std::vector<std::type_index> out;
    // Bindings {A, B} and {B, C} give A, B, C. Contracts bound only under an id are listed too, as
    // are DiContainer and SignalBus, which the constructor binds.
    for (const auto& binding : bindings_)
        for (const std::type_index& contract : binding->contracts)
            if (std::find(out.begin(), out.end(), contract) == out.end()) out.push_back(contract);
    return out;
}

}  // namespace Engine
