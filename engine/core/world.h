#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/cached_cast.h"
#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/core/fwd.h"
#include "engine/core/game_object.h"
#include "engine/core/object_table.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/math/layer_names.h"
#include "engine/random/random.h"

namespace Engine {

// The places in a frame where engine systems plug in, in frame order.
enum class FramePhase {
    FixedStep,   // after FixedUpdate, once per fixed step: physics, contacts, fixed-step routines
    Input,       // input events
    Update,      // after Start and Update: ticks, routines, main-thread continuations, tweens
    LateUpdate,  // after LateUpdate: late ticks (the save scheduler writes here)
    Render,      // drawing (nothing when headless)
    EndOfFrame,  // end-of-frame routines, before deferred destruction
};
inline constexpr size_t kFramePhaseCount = 6;

// Well-known orders of the hooks within a phase (lower runs first).
namespace HookOrder {
inline constexpr int First = -1000;  // before anything else of the phase
inline constexpr int Tickables = 100;
inline constexpr int Physics = 100;
inline constexpr int Contacts = 150;
inline constexpr int Routines = 200;
inline constexpr int MainThreadQueue = 300;
inline constexpr int Tweens = 400;
}  // namespace HookOrder

// A per-world engine service (routine scheduler, physics, scene manager...), created on
// first use and destroyed after the world's objects, in reverse order of creation.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
};

// How a world measures its frames.
struct WorldOptions {
    // The clock; a VirtualClock when empty.
    std::shared_ptr<IClock> clock;
    // Headless runs step every frame by frameDelta and advance a virtual clock with it;
    // a window measures real frame time instead.
    bool fixedFrameDelta = true;
    double frameDelta = 1.0 / 60.0;
    // A headless frame waits for the worker pool's jobs before their results resume, so a job
    // takes the same frames on every machine. With this set it also waits for background jobs,
    // which nothing resumes on (durable save writes): what is on the disk after a frame is then
    // the same on every machine, which tests that read files mid-run rely on. The game's own
    // headless run leaves them beside the frames, as a window does, and reads files through
    // WaitIdle.
    bool settleBackgroundJobs = true;
    // Seed of the shared random generator; taken from the clock when empty.
    std::optional<int32_t> seed;
};

// Optional settings for a new object.
struct GameObjectOptions {
    Transform* parent = nullptr;
    // The scene for a root object; the active scene when empty.
    Scene* scene = nullptr;
    // A Transform subclass (RectTransform) to use instead of a plain Transform.
    std::unique_ptr<Transform> transform;
    bool active = true;
    // Holds Awake and OnEnable back until ReleaseLifecycle, so injection can come first.
    bool deferLifecycle = false;
};

// Owns every object, the scenes and the clocks, and runs the frame loop in its seven phases.
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    IClock& clock() { return *clock_; }
    std::shared_ptr<IClock> sharedClock() const { return clock_; }
    const WorldOptions& options() const { return options_; }
    // The engine's shared random generator (seeded by --seed or from the clock).
    Random& random() { return random_; }
    // Names of the 32 object layers, filled from the layer settings at start-up.
    LayerNames& layerNames() { return layerNames_; }
    const LayerNames& layerNames() const { return layerNames_; }

    // --- frames
    void Frame();
    void Step(int frames);
    // Runs frames until the predicate holds or maxFrames passed; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    // The phase now running (frames outside Frame() read Update).
    FramePhase currentPhase() const { return phase_; }
    // Runs fn in the phase of every frame, by order (see HookOrder), while the connection lives.
    Connection AddHook(FramePhase phase, int order, std::function<void()> fn);
    // An object went inactive in the hierarchy (deactivated or being destroyed): its routines stop.
    Event<GameObject&>& objectDeactivated() { return objectDeactivated_; }
    // A component is about to be freed, after its OnDestroy.
    Event<Component&>& componentDestroyed() { return componentDestroyed_; }
    // A transform's children changed (one added, removed or reordered) or its object's own active
    // flag changed; layouts that depend on the tree's shape listen here.
    Event<Transform&>& hierarchyChanged() { return hierarchyChanged_; }

    // --- objects
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    GameObject* CreateGameObject(std::string name, GameObjectOptions options);
    // Runs the held-back Awake/OnEnable of a deferred hierarchy, parents before children.
    void ReleaseLifecycle(GameObject& root);
    // Deferred to the end of the frame: OnDisable, then OnDestroy, parents before children.
    void Destroy(Object* object);
    void DestroyImmediate(Object* object);
    // Keeps a root object (and its children) alive across single-mode scene loads.
    void DontDestroyOnLoad(GameObject* gameObject);
    bool IsAlive(const Object* object) const;
    size_t LiveObjectCount() const { return objectTable_->LiveCount(); }

    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachRoot([&](GameObject& root) {
            for (T* t : root.GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        });
        return out;
    }
    // Every component of type T not yet freed, inactive and disabled ones too, in the order they
    // were attached. Kept as components come and go, so code that runs every frame need not walk
    // the scenes; the first call for a type gathers the ones already there. Read it and let go:
    // freeing a component changes it.
    template <typename T>
    const std::vector<T*>& ComponentsOfType() {
        static_assert(std::is_base_of_v<Component, T>);
        if (const auto* list = FindByType(typedLists_, typeid(T), [](const auto& l) { return l->type; }))
            return static_cast<TypedList<T>&>(**list).Items();
        auto created = std::make_unique<TypedList<T>>();
        TypedList<T>& ref = *created;
        for (const auto& go : objects_)
            for (const auto& c : go->components_) ref.Offer(*c);
        ref.SortByAttachOrder();
        typedLists_.push_back(std::move(created));
        return ref.Items();
    }
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    // An active object by name, or by a path of names from a root ("Canvas/Panel").
    GameObject* Find(std::string_view nameOrPath) const;

    // --- scenes
    Scene& CreateScene(std::string name, int buildIndex);
    // Destroys the scene's objects now (with their callbacks) and forgets the scene.
    void UnloadScene(Scene& scene);
    Scene& activeScene() const { return *activeScene_; }
    void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
    Scene& dontDestroyOnLoadScene() const { return *dontDestroyScene_; }
    // Loaded scenes in load order (the keep-alive scene is not among them).
    std::vector<Scene*> scenes() const;
    Scene* FindScene(int handle) const;

    // --- application events, sent to every active component
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    // The last focus sent; an application starts focused.
    bool hasFocus() const { return hasFocus_; }
    void SendApplicationQuit();
    // The same events for what lives outside the scenes (services), told after the components.
    Event<bool>& applicationFocusChanged() { return focusChanged_; }
    Event<>& applicationQuitting() { return quitting_; }

    std::shared_ptr<ObjectTable> objectTable() const { return objectTable_; }

    // The world's instance of a system, created with World& on first use.
    template <typename T>
    T& GetOrCreateSystem() {
        static_assert(std::is_base_of_v<WorldSystem, T>);
        if (T* existing = TryGetSystem<T>()) return *existing;
        auto created = std::make_unique<T>(*this);
        T& ref = *created;
        systems_.emplace_back(&typeid(T), std::move(created));
        return ref;
    }
    template <typename T>
    T* TryGetSystem() const {
        const auto* entry = FindByType(systems_, typeid(T), [](const auto& e) { return e.first; });
        return entry ? static_cast<T*>(entry->second.get()) : nullptr;
    }

private:
    // The entry of `entries` whose type (`typeOf(entry)`, a type_info pointer) is `wanted`, or
    // null. A type has one type_info in the process, so its address finds the entry at once; the
    // names (a string compare each) are looked at only when no address matches.
    template <typename Entries, typename TypeOf>
    static const typename Entries::value_type* FindByType(const Entries& entries,
                                                          const std::type_info& wanted, TypeOf typeOf) {
        for (const auto& entry : entries)
            if (typeOf(entry) == &wanted) return &entry;
        for (const auto& entry : entries)
            if (*typeOf(entry) == wanted) return &entry;
        return nullptr;
    }

    friend class GameObject;
    friend class Component;
    friend class Transform;

    // The components of one type, by instance id (which grows with every attach); a freed one
    // leaves a hole that goes the next time the list is read.
    struct TypedListBase {
        explicit TypedListBase(const std::type_info& t) : type(&t) {}
        virtual ~TypedListBase() = default;
        virtual void Offer(Component& c) = 0;
        virtual void Forget(const Component& c) = 0;
        const std::type_info* type;
        std::vector<int64_t> ids;
        size_t holes = 0;
    };
    template <typename T>
    struct TypedList final : TypedListBase {
        TypedList() : TypedListBase(typeid(T)) {}
        void Offer(Component& c) override {
            if (auto* t = CachedCast<T>(&c)) {
                items.push_back(t);
                ids.push_back(c.GetInstanceID());
            }
        }
        void SortByAttachOrder() {
            std::vector<size_t> order(items.size());
            for (size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return ids[a] < ids[b]; });
            std::vector<T*> sortedItems;
            std::vector<int64_t> sortedIds;
            for (size_t i : order) {
                sortedItems.push_back(items[i]);
                sortedIds.push_back(ids[i]);
            }
            items.swap(sortedItems);
            ids.swap(sortedIds);
        }
        const std::vector<T*>& Items() {
            if (holes > 0) {
                size_t w = 0;
                for (size_t r = 0; r < items.size(); ++r) {
                    if (!items[r]) continue;
                    items[w] = items[r];
                    ids[w++] = ids[r];
                }
                items.resize(w);
                ids.resize(w);
                holes = 0;
            }
            return items;
        }
        void Forget(const Component& c) override {
            const auto it = std::lower_bound(ids.begin(), ids.end(), c.GetInstanceID());
            if (it == ids.end() || *it != c.GetInstanceID()) return;
            T*& slot = items[static_cast<size_t>(it - ids.begin())];
            if (!slot) return;
            slot = nullptr;
            ++holes;
        }
        std::vector<T*> items;
    };

    // A started behaviour the frame calls (active, enabled, not being destroyed), by its instance
    // id: the frame calls them in the order they were attached.
    struct LiveEntry {
        int64_t order;
        Component* component;  // null: left, the hole goes at the end of the frame
    };

    void RegisterObject(Object& object);
    void RegisterComponent(Component& component);
    void DeliverActivation(GameObject& go, bool active);
    void DeliverEnable(Component& c);
    void DeliverDisable(Component& c);
    void QueueStart(Component& c);
    void RunPendingStarts();
    void RunHooks(FramePhase phase);
    void CallStartedBehaviours(void (Component::*callback)());
    void ProcessDestroyQueue();
    void DestroyGameObjectNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void RemoveRoot(GameObject& go);
    void AddRoot(GameObject& go, Scene& scene, int index = -1);
    void ForEachRoot(const std::function<void(GameObject&)>& fn) const;
    void CompactBehaviours();
    void ForgetPendingStart(Component& c);
    // Puts the component in or takes it out of the live list, after a change of what decides it.
    void UpdateLive(Component& c);
    void LeaveLive(Component& c);
    // A component is being freed: it leaves every list that names it.
    void ForgetComponent(Component& c);

    WorldOptions options_;
    std::shared_ptr<IClock> clock_;
    Time time_;
    Random random_{0};
    LayerNames layerNames_;
    std::shared_ptr<ObjectTable> objectTable_;
    std::array<Event<>, kFramePhaseCount> hooks_;
    Event<GameObject&> objectDeactivated_;
    Event<Component&> componentDestroyed_;
    Event<Transform&> hierarchyChanged_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<LiveEntry> live_;
    size_t liveHoles_ = 0;
    // Counts inserts into the middle of the live list and compactions, after which a loop over it
    // finds its place again by instance id.
    uint64_t liveReshapes_ = 0;
    std::vector<std::unique_ptr<TypedListBase>> typedLists_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startingBatch_;
    int iteratingBehaviours_ = 0;
    // By handle: an object asked to go at the end of the frame may be freed before then (its
    // scene unloaded, DestroyImmediate), and its entry must then read as gone.
    std::vector<ObjectHandle> destroyQueue_;

    std::vector<std::pair<const std::type_info*, std::unique_ptr<WorldSystem>>> systems_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* dontDestroyScene_ = nullptr;
    int nextSceneHandle_ = 1;
    int64_t nextInstanceId_ = 1;
    FramePhase phase_ = FramePhase::Update;
    double lastRealtime_ = 0.0;
    bool destroying_ = false;
    bool hasFocus_ = true;
    Event<bool> focusChanged_;
    Event<> quitting_;
};

// Destroys through the object's own world: deferred to the end of the frame; null does nothing.
void Destroy(Object* object);

}  // namespace Engine
