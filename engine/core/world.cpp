/*
 * Drives a world's frame and the life of its objects. Frame() moves the clocks, runs due fixed
 * steps, then input, update, late update, render and end-of-frame work, and frees what was queued
 * for destruction last. A component passes from activation (Awake, OnEnable) through the start
 * queue (Start) into live_, the list sorted by instance id that the per-frame callbacks walk. User
 * callbacks can create, disable or free objects in the middle of nearly every step, so the code
 * leaves null holes instead of erasing, swaps queues out before walking them, and looks handles up
 * again after callbacks.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/log/kill_switch.h"
#include "engine/log/log.h"

namespace Engine {

std::shared_ptr<ObjectTable> ObjectTableOf(const Object& object) {
    return object.world().objectTable();
}

void Destroy(Object* object) {
    if (object) object->world().Destroy(object);
}

// The clock is set up before the generator because an empty seed is drawn from it. A fixed seed in
// the options makes the generator start the same way in each run.
World::World(WorldOptions options)
    : options_(std::move(options)), objectTable_(std::make_shared<ObjectTable>()) {
    clock_ = options_.clock ? options_.clock : std::make_shared<VirtualClock>();
    random_.InitState(options_.seed ? *options_.seed : Random::SeedFromClock(*clock_));
    // The baseline for measured frames: the first frame's delta counts from here, not from the
    // clock's own start.
    lastRealtime_ = clock_->RealtimeSinceStartup();
    time_.realtimeSinceStartup_ = lastRealtime_;
    // The keep-alive scene takes handle 0. nextSceneHandle_ starts at 1, so CreateScene does not
    // hand out the same number.
    auto keep = std::make_unique<Scene>(0, "DontDestroyOnLoad", -1);
    keep->isLoaded_ = true;
    dontDestroyScene_ = keep.get();
    scenes_.push_back(std::move(keep));
    // A world always has an active scene, even before the first load, so objects made early have a home.
    activeScene_ = &CreateScene("Untitled", -1);
}

// Objects go before systems, so OnDisable and OnDestroy can still reach the services they use.
// Systems are popped from the back: one that asks for another in its constructor is stored after
// it, and so is destroyed before it.
World::~World() {
    destroying_ = true;
    // Objects get their disable/destroy callbacks, as on application quit.
    for (auto& scene : scenes_) {
        while (!scene->roots_.empty()) DestroyGameObjectNow(*scene->roots_.back());
    }
    while (!systems_.empty()) systems_.pop_back();
}

// ---------------------------------------------------------------- frames

void World::Frame() {
    KillSwitch::BeforeFrame(time_.frameCount() + 1);
    // 1. clocks
    double unscaled;
    // With a fixed delta the frame length comes from the options and the clock is pushed along by
    // it, so real time has no part in the result. Otherwise the length is the clock time passed
    // since the previous frame.
    if (options_.fixedFrameDelta) {
        unscaled = options_.frameDelta;
        clock_->Advance(unscaled);
        lastRealtime_ = clock_->RealtimeSinceStartup();
    } else {
        const double now = clock_->RealtimeSinceStartup();
        unscaled = now - lastRealtime_;
        lastRealtime_ = now;
    }
    time_.BeginFrame(unscaled, lastRealtime_);

    // 2. fixed steps
    phase_ = FramePhase::FixedStep;
    // Components enabled since the last update get Start here, so that FixedUpdate can reach them
    // in this frame. This happens even when no fixed step is due.
    RunPendingStarts();
    // A little slack so float steps that add up to the frame are not lost to rounding.
    while (time_.fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime_) {
        time_.BeginFixedStep();
        CallStartedBehaviours(&Component::FixedUpdate);
        RunHooks(FramePhase::FixedStep);
        time_.EndFixedStep();
    }

    // 3. input
    phase_ = FramePhase::Input;
    RunHooks(FramePhase::Input);

    // 4. start and update
    phase_ = FramePhase::Update;
    // Catches components enabled during the fixed steps or by input hooks, so their Start comes
    // before their first Update in the same frame.
    RunPendingStarts();
    CallStartedBehaviours(&Component::Update);
    RunHooks(FramePhase::Update);

    // 5. late update
    phase_ = FramePhase::LateUpdate;
    CallStartedBehaviours(&Component::LateUpdate);
    RunHooks(FramePhase::LateUpdate);

    // 6. render
    phase_ = FramePhase::Render;
    RunHooks(FramePhase::Render);

    // 7. end of frame, then deferred destruction
    phase_ = FramePhase::EndOfFrame;
    RunHooks(FramePhase::EndOfFrame);
    // Destruction punches holes in the live list, so compaction comes after it and clears those
    // holes together with the ones left earlier in the frame.
    ProcessDestroyQueue();
    CompactBehaviours();
    phase_ = FramePhase::Update;
}

// Calls one callback on each live component in instance id order. The counter holds
// CompactBehaviours back while indexes into live_ are in use; it is a count and not a flag so that
// a nested walk does not release the outer one.
void World::CallStartedBehaviours(void (Component::*callback)()) {
    // Components added during the loop wait for the next frame; ones that leave during it leave
    // holes. One that comes back during it (enabled again) is called if its turn is still to come,
    // so when the list was inserted into, the loop finds its place again by the last id it called.
    ++iteratingBehaviours_;
    const int64_t addedFrom = nextInstanceId_;
    uint64_t shape = liveReshapes_;
    int64_t lastOrder = 0;  // instance ids start at 1
    for (size_t i = 0;; ++i) {
        // Example: live_ holds ids 3, 7, 9 and the callback of 7 (index 1) enables 5. The list
        // becomes 3, 5, 7, 9 and the next index, 2, would call 7 again. The search for the first
        // id above 7 gives index 3 instead, which is 9; 5 has missed its turn.
        if (shape != liveReshapes_) {
            shape = liveReshapes_;
            i = static_cast<size_t>(
                std::upper_bound(live_.begin(), live_.end(), lastOrder,
                                 [](int64_t order, const LiveEntry& e) { return order < e.order; }) -
                live_.begin());
        }
        // The list is sorted by id, so the first entry at or past addedFrom means the rest were
        // also created after the loop began.
        if (i >= live_.size() || live_[i].order >= addedFrom) break;
        // Noted before the call, because the callback may insert into live_ and shift this entry.
        // Holes count too, which keeps the resume point exact.
        lastOrder = live_[i].order;
        if (Component* c = live_[i].component) (c->*callback)();
    }
    --iteratingBehaviours_;
}

// Brings live_ into line with the component's state and does nothing when they already agree.
// Transforms are left out, as they get no per-frame callbacks. A joining component is appended,
// put back in its own hole, or inserted in the middle; only the last shifts other entries and so
// raises liveReshapes_.
void World::UpdateLive(Component& c) {
    const bool live = !c.isTransform_ && c.started_ && c.isActiveAndEnabled();
    if (live == c.live_) return;
    if (!live) {
        LeaveLive(c);
        return;
    }
    c.live_ = true;
    const int64_t order = c.instanceId_;
    // The usual case: a newly created component has the highest id, so appending keeps the order
    // without a search.
    if (live_.empty() || live_.back().order < order) {
        live_.push_back({order, &c});
        return;
    }
    const auto it = std::lower_bound(live_.begin(), live_.end(), order,
                                     [](const LiveEntry& e, int64_t o) { return e.order < o; });
    if (it != live_.end() && it->order == order) {
        // Its own place, left earlier this frame.
        it->component = &c;
        --liveHoles_;
        return;
    }
    // Reached when an older component joins late or its hole was already compacted away. With ids
    // 3 and 8 in the list, 5 goes in at index 1.
    live_.insert(it, {order, &c});
    ++liveReshapes_;
}

// The entry stays as a hole with its id intact, so binary searches still work and the indexes of a
// running loop do not move.
void World::LeaveLive(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    const auto it = std::lower_bound(live_.begin(), live_.end(), c.instanceId_,
                                     [](const LiveEntry& e, int64_t o) { return e.order < o; });
    if (it == live_.end() || it->component != &c) return;
    it->component = nullptr;
    ++liveHoles_;
}

void World::ForgetComponent(Component& c) {
    LeaveLive(c);
    for (const auto& list : typedLists_) list->Forget(c);
}

void World::Step(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
}

// The predicate is tested before each frame and once more after the last, so no frame runs if it
// already holds, and a maxFrames of 0 still tests it once.
bool World::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Frame();
    }
    return done();
}

Connection World::AddHook(FramePhase phase, int order, std::function<void()> fn) {
    // The phase's numeric value is the index into hooks_, so kFramePhaseCount must grow with the
    // enum.
    return hooks_[static_cast<size_t>(phase)].Subscribe(std::move(fn), order);
}

void World::RunHooks(FramePhase phase) {
    hooks_[static_cast<size_t>(phase)].Invoke();
}

// ---------------------------------------------------------------- objects

void World::RegisterObject(Object& object) {
    object.world_ = this;
    object.handle_ = objectTable_->Register(&object);
    // Ids only grow and are not handed out twice. The live list and the typed lists depend on
    // this: appending in registration order keeps them sorted for their binary searches.
    object.instanceId_ = nextInstanceId_++;
}

void World::RegisterComponent(Component& c) {
    RegisterObject(c);
    // Only lists that already exist are offered the component; a list made later gathers it from
    // objects_ itself.
    for (const auto& list : typedLists_) list->Offer(c);
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    GameObjectOptions options;
    options.parent = parent;
    return CreateGameObject(std::move(name), std::move(options));
}

// Builds the object, its transform and its links to the hierarchy, and leaves both active flags
// set. No Awake or OnEnable is delivered from here. When a parent is given the object joins the
// parent's scene, and options.scene is not read.
GameObject* World::CreateGameObject(std::string name, GameObjectOptions options) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = owned.get();
    // The object's slot in objects_, kept so that destruction can remove it without a search. It
    // must be read before the push.
    go->worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    RegisterObject(*go);
    go->SetName(std::move(name));
    go->activeSelf_ = options.active;
    // A child made under a deferred parent is deferred as well, so that it does not wake before
    // its parent is released.
    go->lifecycleDeferred_ =
        options.deferLifecycle || (options.parent && options.parent->gameObject().lifecycleDeferred_);

    std::unique_ptr<Transform> transform =
        options.transform ? std::move(options.transform) : std::make_unique<Transform>();
    transform->gameObject_ = go;
    transform->isTransform_ = true;
    go->transform_ = transform.get();
    RegisterComponent(*transform);
    go->components_.push_back(std::move(transform));

    if (options.parent) {
        Transform* p = options.parent;
        go->transform_->parent_ = p;
        p->children_.PushBack(go->transform_);
        go->scene_ = p->gameObject().scene_;
        p->MarkDirty();
        hierarchyChanged_.Invoke(*p);
    } else {
        AddRoot(*go, options.scene ? *options.scene : *activeScene_);
    }
    // The parent's flag already takes in its own ancestors, so one level is enough: an object that
    // is active itself under an inactive grandparent comes out inactive.
    go->activeInHierarchy_ =
        go->activeSelf_ && (!options.parent || options.parent->gameObject().activeInHierarchy_);
    return go;
}

void World::ReleaseLifecycle(GameObject& root) {
    // Parents before children; each object's flag clears just before its own callbacks.
    std::vector<Ref<GameObject>> order;
    // The hierarchy is collected first because Awake and OnEnable may change it. The entries are
    // Refs, so an object freed by an earlier callback reads as null below.
    root.VisitHierarchy(true, [&](const GameObject& go) {
        order.emplace_back(const_cast<GameObject*>(&go));
        return true;
    });
    for (auto& ref : order) {
        GameObject* go = ref.Get();
        // The flag may already be clear if a callback released part of this hierarchy itself;
        // skipping it avoids a second delivery. An inactive object loses the flag here but gets no
        // callbacks yet.
        if (!go || !go->lifecycleDeferred_) continue;
        go->lifecycleDeferred_ = false;
        if (go->activeInHierarchy_ && !go->IsDestroyPending()) DeliverActivation(*go, true);
    }
}

// Walks the components in order, and each gets its Awake and OnEnable before the next one's Awake.
// Awake runs once, even for a disabled component, while OnEnable needs the component enabled.
// Deactivation sends OnDisable to each component, then one objectDeactivated_ event for the
// object.
void World::DeliverActivation(GameObject& go, bool active) {
    if (go.lifecycleDeferred_) return;
    // Index loop: a callback may add components to this object.
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        // A component waiting for destruction is passed over here; if it heard OnEnable,
        // DestroyComponentNow sends the matching OnDisable.
        if (c->IsDestroyPending()) continue;
        if (active) {
            if (!go.activeInHierarchy_) return;  // an earlier callback deactivated the object
            if (!c->awoken_) {
                // Set before the call, so that a re-entrant activation from inside Awake does not
                // call it again.
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && go.activeInHierarchy_) DeliverEnable(*c);
        } else {
            DeliverDisable(*c);
        }
    }
    if (!active) objectDeactivated_.Invoke(go);
}

// enableDelivered_ pairs the callbacks: OnEnable is not repeated without an OnDisable between, and
// DeliverDisable is silent without an earlier OnEnable.
void World::DeliverEnable(Component& c) {
    if (c.enableDelivered_ || c.isTransform_) return;
    c.enableDelivered_ = true;
    // Matters for a component that has already started and is coming back. One enabled for the
    // first time is not started yet, so it joins the live list later, in RunPendingStarts.
    UpdateLive(c);
    c.OnEnable();
    // OnEnable may have disabled the component again, in which case it must not be queued.
    if (c.enableDelivered_) QueueStart(c);
}

void World::DeliverDisable(Component& c) {
    if (!c.enableDelivered_) return;
    c.enableDelivered_ = false;
    LeaveLive(c);
    c.OnDisable();
}

// A component has at most one entry in the queue and is not queued again once started. The index
// lets ForgetPendingStart find the entry directly.
void World::QueueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    c.pendingStartIndex_ = pendingStart_.size();
    pendingStart_.push_back(&c);
}

void World::RunPendingStarts() {
    // A Start may enable further components, which land in the emptied pendingStart_ and are
    // handled by the next pass. With A and B in the batch, a C enabled by A's Start is started
    // after B, within this same call.
    while (!pendingStart_.empty()) {
        startingBatch_.clear();
        startingBatch_.swap(pendingStart_);
        for (size_t i = 0; i < startingBatch_.size(); ++i) {
            Component* c = startingBatch_[i];
            // Null marks a component freed by an earlier Start in this batch.
            if (!c) continue;
            c->startQueued_ = false;
            c->pendingStartIndex_ = SIZE_MAX;
            if (c->started_ || !c->isActiveAndEnabled()) continue;  // queued again on its next enable
            c->started_ = true;
            // started_ is now true, so the component enters the live list before its Start runs,
            // and the update that follows in this frame includes it.
            UpdateLive(*c);
            c->Start();
        }
        startingBatch_.clear();
    }
}

void World::Destroy(Object* object) {
    // A second request for the same object is ignored, as is one for a child whose parent was
    // already asked to go, since the whole subtree is marked below.
    if (!object || !IsAlive(object) || object->destroyPending_) return;
    if (auto* c = dynamic_cast<Component*>(object); c && c->isTransform_) {
        Log::Error(
            "[World] Destroying the transform component is not allowed: destroy the object instead ({})",
            c->gameObject().name());
        return;
    }
    object->destroyPending_ = true;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // The whole subtree stops receiving callbacks now, and goes at the end of the frame.
        go->VisitHierarchy(true, [this](const GameObject& g) {
            const_cast<GameObject&>(g).destroyPending_ = true;
            for (const auto& c : g.components_) LeaveLive(*c);
            return true;
        });
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        LeaveLive(*c);
    }
    // Only the requested object is queued, as its children go with it. OnDisable and OnDestroy are
    // not sent until the queue is processed.
    destroyQueue_.push_back(object->handle_);
}

// Also accepts an object already waiting in the destroy queue; its handle then resolves to nothing
// when the queue is processed.
void World::DestroyImmediate(Object* object) {
    if (!object || !IsAlive(object)) return;
    struct CompactAfter {
        World& w;
        // Amortised: only once half the list is holes, so a loop of destroys stays linear.
        ~CompactAfter() {
            // With 10 entries, 5 holes leave the list alone (10 is not above 10) and 6 compact it
            // (12 is).
            if (w.liveHoles_ * 2 > w.live_.size()) w.CompactBehaviours();
        }
    } compactAfter{*this};
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyGameObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->isTransform_) {
            Log::Error(
                "[World] Destroying the transform component is not allowed: destroy the object instead ({})",
                c->gameObject().name());
            return;
        }
        DestroyComponentNow(*c);
    }
}

// The table must map the handle back to this same address. Null and objects of another world give
// false.
bool World::IsAlive(const Object* object) const {
    return object && object->world_ == this && objectTable_->Resolve(object->handle_) == object;
}

void World::ProcessDestroyQueue() {
    // OnDestroy may destroy more objects: keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectHandle> batch;
        // Swapped out first, because callbacks may push onto destroyQueue_ while the batch is
        // walked.
        batch.swap(destroyQueue_);
        // Resolved one by one: an earlier entry may have taken a later one with it.
        for (const ObjectHandle& handle : batch) {
            Object* o = objectTable_->Resolve(handle);
            // Happens, for example, when an object and then one of its components were both
            // queued: the component was freed along with the object.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyGameObjectNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(*c);
        }
    }
}

// Works in passes over the whole subtree: mark it and stop its frame callbacks, send OnDisable,
// send OnDestroy, detach the root, then free. The callbacks all run before this call frees
// anything, so they can still reach the other objects of the subtree.
void World::DestroyGameObjectNow(GameObject& root) {
    std::vector<GameObject*> subtree;  // parents first
    root.VisitHierarchy(true, [&](const GameObject& g) {
        subtree.push_back(const_cast<GameObject*>(&g));
        return true;
    });
    std::vector<ObjectHandle> handles;
    for (GameObject* g : subtree) {
        g->destroyPending_ = true;
        for (const auto& c : g->components_) LeaveLive(*c);
        handles.push_back(g->handle_);
    }
    // The handles were copied while the objects existed, so an object freed by a callback is
    // recognised by comparing addresses, without touching its memory.
    auto alive = [&](size_t i) { return objectTable_->Resolve(handles[i]) == subtree[i]; };

    // Every component that heard OnEnable hears OnDisable before it goes, whatever the object's
    // state now: one deactivated after its destruction was asked for never heard it, and the
    // lists components join on enable (renderers, bodies, sources, agents) would keep it.
    for (size_t i = 0; i < subtree.size(); ++i) {
        GameObject* g = subtree[i];
        if (!alive(i) || g->lifecycleDeferred_) continue;
        // Read before the callbacks, which could change it; the event is only for objects that
        // were active.
        const bool wasActive = g->activeInHierarchy_;
        for (size_t k = 0; k < g->components_.size(); ++k) {
            DeliverDisable(*g->components_[k]);
        }
        if (wasActive) objectDeactivated_.Invoke(*g);
    }
    for (size_t i = 0; i < subtree.size(); ++i) {
        GameObject* g = subtree[i];
        if (!alive(i)) continue;
        for (size_t k = 0; k < g->components_.size(); ++k) {
            Component* c = g->components_[k].get();
            // A component that never had Awake gets no OnDestroy. Clearing the flag first keeps a
            // nested destruction from sending it twice.
            if (c->awoken_) {
                c->awoken_ = false;
                c->OnDestroy();
            }
            c->connections_.Clear();
        }
    }
    // Entry 0 is the root. If a callback destroyed it, that nested call has already detached and
    // freed it.
    if (objectTable_->Resolve(handles[0]) != &root) return;

    // Detach the root from its parent or scene, then free children before parents.
    if (Transform* p = root.transform_->parent_) {
        p->children_.Remove(root.transform_);
        root.transform_->parent_ = nullptr;
        hierarchyChanged_.Invoke(*p);
    } else {
        RemoveRoot(root);
    }
    // Counts down with an unsigned index: for three objects i takes the values 2, 1, 0.
    for (size_t i = subtree.size(); i-- > 0;) {
        GameObject* g = subtree[i];
        if (!alive(i)) continue;
        for (auto& c : g->components_) {
            // Listeners are told while the component can still be looked up. After that it leaves
            // the lists that hold raw pointers to it, and its handle is retired last.
            componentDestroyed_.Invoke(*c);
            ForgetComponent(*c);
            ForgetPendingStart(*c);
            objectTable_->Unregister(c->handle_);
        }
        objectTable_->Unregister(g->handle_);
        g->transform_->children_.Clear();
        g->transform_->parent_ = nullptr;
        // Swap-remove from the owner list.
        const size_t idx = g->worldIndex_;
        std::unique_ptr<GameObject> owned = std::move(objects_[idx]);
        // The last object fills the gap and learns its new index: removing slot 1 of 5 moves slot
        // 4 into 1. The check skips this when the object is itself the last.
        if (idx + 1 != objects_.size()) {
            objects_[idx] = std::move(objects_.back());
            objects_[idx]->worldIndex_ = idx;
        }
        objects_.pop_back();
        owned.reset();
    }
}

// OnDisable and OnDestroy may free this very component, so the copied handle is resolved after
// each of them before c is used again.
void World::DestroyComponentNow(Component& c) {
    GameObject& go = c.gameObject();
    const ObjectHandle h = c.handle_;
    DeliverDisable(c);
    if (objectTable_->Resolve(h) != &c) return;
    if (c.awoken_) {
        c.awoken_ = false;
        c.OnDestroy();
    }
    if (objectTable_->Resolve(h) != &c) return;
    c.connections_.Clear();
    componentDestroyed_.Invoke(c);
    ForgetComponent(c);
    ForgetPendingStart(c);
    objectTable_->Unregister(c.handle_);
    auto& list = go.components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            // Erasing the entry frees the component, so neither c nor the iterator may be used
            // afterwards.
            list.erase(it);
            break;
        }
    }
}

// The stored index belongs to the list the component was queued in. After the swap the same slot
// of pendingStart_ may name another component, so the pointer is compared as well before falling
// back to the batch. Entries are nulled and not erased, since the batch is being walked by index.
void World::ForgetPendingStart(Component& c) {
    if (!c.startQueued_) return;
    // The batch being started may hold it too; RunPendingStarts swapped it out, so clear both ways.
    if (c.pendingStartIndex_ < pendingStart_.size() && pendingStart_[c.pendingStartIndex_] == &c)
        pendingStart_[c.pendingStartIndex_] = nullptr;
    else
        std::replace(startingBatch_.begin(), startingBatch_.end(), &c, static_cast<Component*>(nullptr));
    c.startQueued_ = false;
    c.pendingStartIndex_ = SIZE_MAX;
}

void World::CompactBehaviours() {
    // Skipped during a walk of the live list; the holes then wait for a later call.
    if (liveHoles_ == 0 || iteratingBehaviours_ > 0) return;
    std::erase_if(live_, [](const LiveEntry& e) { return e.component == nullptr; });
    liveHoles_ = 0;
    ++liveReshapes_;
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go || !IsAlive(go)) return;
    if (go->transform_->parent_) {
        Log::Warning("[World] DontDestroyOnLoad only works for root objects: {}", go->name());
        return;
    }
    if (go->scene_ == dontDestroyScene_) return;
    // The removal must come first: RemoveRoot finds the list through go.scene_, which AddRoot
    // overwrites.
    RemoveRoot(*go);
    AddRoot(*go, *dontDestroyScene_);
}

// With 3 roots, an index from 0 to 3 inserts at that place, while -1 or 4 appends. The scene
// pointer is rewritten through the whole subtree, because each object keeps its own.
void World::AddRoot(GameObject& go, Scene& scene, int index) {
    auto& roots = scene.roots_;
    if (index < 0 || index > static_cast<int>(roots.size()))
        roots.PushBack(&go);
    else
        roots.Insert(static_cast<size_t>(index), &go);
    go.VisitHierarchy(true, [&](const GameObject& g) {
        const_cast<GameObject&>(g).scene_ = &scene;
        return true;
    });
}

void World::RemoveRoot(GameObject& go) {
    if (!go.scene_) return;
    go.scene_->roots_.Remove(&go);
}

// For "Canvas/Panel" the root must be named "Canvas" and the rest is looked up from its transform;
// a plain name is matched against the roots and their descendants. An inactive result of a path
// does not count, and the search goes on with the next root.
GameObject* World::Find(std::string_view nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    GameObject* found = nullptr;
    ForEachRoot([&](GameObject& root) {
        if (found || !root.activeInHierarchy()) return;
        if (slash != std::string_view::npos) {
            if (root.name() != nameOrPath.substr(0, slash)) return;
            if (Transform* t = root.transform().Find(nameOrPath.substr(slash + 1));
                t && t->gameObject().activeInHierarchy())
                found = &t->gameObject();
            return;
        }
        root.VisitHierarchy(false, [&](const GameObject& g) {
            if (g.name() == nameOrPath) found = const_cast<GameObject*>(&g);
            return found == nullptr;
        });
    });
    return found;
}

void World::ForEachRoot(const std::function<void(GameObject&)>& fn) const {
    // Loaded scenes in order, the keep-alive scene last.
    for (size_t pass = 0; pass < 2; ++pass) {
        for (const auto& scene : scenes_) {
            const bool keep = scene.get() == dontDestroyScene_;
            // Pass 0 skips the keep-alive scene and pass 1 skips all the others.
            if ((pass == 0) == keep) continue;
            // Walks a copy, so fn may change the scene's root list. The scenes_ list itself is not
            // copied, so fn must not create or unload scenes.
            for (GameObject* root : std::vector<GameObject*>(scene->roots_.items())) fn(*root);
        }
    }
}

// ---------------------------------------------------------------- scenes

Scene& World::CreateScene(std::string name, int buildIndex) {
    // The scene is held by pointer, so the returned reference stays valid as scenes_ grows. It is
    // not made the active scene here.
    auto scene = std::make_unique<Scene>(nextSceneHandle_++, std::move(name), buildIndex);
    Scene& ref = *scene;
    scenes_.push_back(std::move(scene));
    return ref;
}

void World::UnloadScene(Scene& scene) {
    if (&scene == dontDestroyScene_) return;
    while (!scene.roots_.empty()) DestroyGameObjectNow(*scene.roots_.back());
    scene.isLoaded_ = false;
    // Decided before the erase below, which frees the scene and ends the use of the reference.
    const bool wasActive = activeScene_ == &scene;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it != scenes_.end()) scenes_.erase(it);
    if (wasActive) {
        activeScene_ = nullptr;
        // The last remaining scene in the list, which is the newest, becomes active. If only the
        // keep-alive scene is left, an empty one is created, so activeScene() has something to
        // return.
        for (auto& s : scenes_)
            if (s.get() != dontDestroyScene_) activeScene_ = s.get();
        if (!activeScene_) activeScene_ = &CreateScene("Untitled", -1);
    }
}

std::vector<Scene*> World::scenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_)
        if (s.get() != dontDestroyScene_) out.push_back(s.get());
    return out;
}

// Unlike scenes(), this also finds the keep-alive scene, under handle 0.
Scene* World::FindScene(int handle) const {
    for (const auto& s : scenes_)
        if (s->handle_ == handle) return s.get();
    return nullptr;
}

// ---------------------------------------------------------------- application events

namespace {
template <typename F>
void ForEachActiveComponent(const World& world, F&& fn) {
    // Targets are gathered before the first call, and one freed by an earlier callback is skipped.
    // Activity is checked only while gathering, so a component disabled by an earlier callback
    // still gets its own.
    std::vector<Ref<Component>> targets;
    for (Component* c : world.FindObjectsOfType<Component>(false))
        if (c->isActiveAndEnabled()) targets.emplace_back(c);
    for (auto& ref : targets)
        if (Component* c = ref.Get()) fn(*c);
}
}  // namespace

void World::SendApplicationPause(bool paused) {
    ForEachActiveComponent(*this, [&](Component& c) { c.OnApplicationPause(paused); });
}
void World::SendApplicationFocus(bool focused) {
    // Stored first, so that components asking hasFocus() in their callback read the new state.
    hasFocus_ = focused;
    ForEachActiveComponent(*this, [&](Component& c) { c.OnApplicationFocus(focused); });
    focusChanged_.Invoke(focused);
}
// Only announces the quit; nothing is destroyed until the world itself is.
void World::SendApplicationQuit() {
    ForEachActiveComponent(*this, [](Component& c) { c.OnApplicationQuit(); });
    quitting_.Invoke();
}

}  // namespace Engine
