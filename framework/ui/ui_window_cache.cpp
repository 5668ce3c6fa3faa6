/*
 * Loads templates from the asset store and hands the same shared template to everyone who asks for
 * a key. A request is answered from the entry map, joined to a load in flight, or starts a new
 * one; Complete then moves the key from the pending map to the entry map and finishes the shared
 * task. Screen and node templates follow this path in separate maps, and only screen entries take
 * part in open counts and eviction. MarkOpened and MarkClosed must be paired for each instance,
 * because EvictExpired passes over an entry whose count is not zero.
 */
#include "framework/ui/ui_window_cache.h"

#include "engine/routines/worker_pool.h"

#include <limits>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"

namespace Thornvale::UI {

// Shared with the completion callbacks, which may outlive the cache itself.
struct UIWindowCache::State {
    // A load in flight, answered to every caller that asks for its key meanwhile.
    struct Pending {
        Engine::AssetHandle handle;
        // One source serves every waiting caller, so a failure or a cancellation reaches all of
        // them as well.
        Engine::TaskCompletionSource<std::shared_ptr<const UITemplate>> done;
    };

    Engine::World* world = nullptr;
    std::map<std::string, CacheEntry> cache;
    std::map<std::string, CacheEntry> permanentCache;
    std::map<std::string, Pending> pending;
    std::map<std::string, Pending> permanentPending;
    bool disposed = false;

    // Dereferences world without a test, so the public entry points check it for null before they
    // get here.
    Engine::AssetStore& store() const { return world->GetOrCreateSystem<Engine::AssetStore>(); }
    float now() const { return world ? world->time().realtimeSinceStartup() : 0.0f; }
    std::map<std::string, CacheEntry>& entries(bool permanent) { return permanent ? permanentCache : cache; }
    std::map<std::string, Pending>& loads(bool permanent) { return permanent ? permanentPending : pending; }
};

UIWindowCache::UIWindowCache(Engine::World& world) : state_(std::make_shared<State>()) {
    state_->world = &world;
}

UIWindowCache::UIWindowCache(Engine::Injector& injector) : state_(std::make_shared<State>()) {
    state_->world = injector.container().world();
    if (!state_->world)
        Engine::Log::Error("[UIWindowCache] The container has no world; no template can be loaded");
}

UIWindowCache::~UIWindowCache() {
    Dispose();
}

UIWindowCache::TemplateTask UIWindowCache::LoadAsync(const std::string& key) {
    return Load(key, false);
}

UIWindowCache::TemplateTask UIWindowCache::LoadPermanentAsync(const std::string& key) {
    return Load(key, true);
}

namespace {

// A window's template, parsed where its file was read (a worker, mostly), with the parse's error.
struct Prepared {
    std::shared_ptr<const UITemplate> loaded;
    std::string error;
};
// Only the address matters: it is stored in the preparation and passed again in Complete, which is
// what makes the cast back to Prepared match the object that was made.
const char kPreparedTag = 0;

}  // namespace

Engine::AssetPreparation UIWindowCache::Preparation(State& state, const std::string& key) {
    // The registry locks its lookups and the store's reads touch no frame state. Both are made
    // before the worker pool that a first load starts, so the pool, which waits for its running
    // jobs as it goes, goes first.
    const Engine::ComponentRegistry* types = &Engine::ComponentRegistry::Of(*state.world);
    const Engine::AssetStore* placements = &state.store();
    Engine::AssetPreparation preparation;
    preparation.tag = &kPreparedTag;
    // Runs on a worker as a rule, so it captures no State, only a copy of the key and two pointers
    // whose targets must outlive the job. A failed parse still returns a Prepared, with a null
    // template, so that its error text reaches Complete.
    preparation.make = [types, placements, key](const std::shared_ptr<const Engine::Json>& document) {
        auto prepared = std::make_shared<Prepared>();
        prepared->loaded = UITemplate::FromDocument(*types, key, document, *placements, prepared->error);
        return std::shared_ptr<const void>(std::move(prepared));
    };
    return preparation;
}

void UIWindowCache::ReadAhead(const std::string& key, std::function<void(const UITemplate&)> parsed) {
    State& s = *state_;
    if (s.disposed || !s.world) return;
    for (const bool permanent : {false, true})
        if (s.entries(permanent).contains(key) || s.loads(permanent).contains(key)) return;
    std::function<void(const std::shared_ptr<const void>&)> then;
    if (parsed)
        then = [parsed = std::move(parsed)](const std::shared_ptr<const void>& made) {
            // The cast relies on this callback being handed over together with the Preparation
            // below, whose result is a Prepared. A template that did not parse is dropped here
            // without a report.
            const auto prepared = std::static_pointer_cast<const Prepared>(made);
            if (prepared && prepared->loaded) parsed(*prepared->loaded);
        };
    s.store().ReadAhead(key, Preparation(s, key), std::move(then));
}

UIWindowCache::TemplateTask UIWindowCache::Load(const std::string& key, bool permanent) {
    State& s = *state_;
    if (s.disposed || !s.world)
        return TemplateTask::FromException(std::make_exception_ptr(
            ScreenLoadError("the window cache is closed; '" + key + "' was not loaded")));
    auto& entries = s.entries(permanent);
    // The lookup covers one kind only: a key cached as a screen template is loaded again when it
    // is asked for as a permanent one.
    if (auto it = entries.find(key); it != entries.end() && it->second.Handle.IsValid())
        return TemplateTask::FromResult(it->second.Template);
    auto& loads = s.loads(permanent);
    if (auto it = loads.find(key); it != loads.end()) return it->second.done.task();

    State::Pending& load = loads[key];
    load.handle = s.store().LoadAsync(key, Preparation(s, key));
    TemplateTask task = load.done.task();
    std::weak_ptr<State> weak = state_;
    // The task and the handle are copied out before subscribing. Complete erases the pending
    // entry, so the load reference must not be used once the callback can run.
    const Engine::AssetHandle handle = load.handle;
    handle.OnCompleted([weak, key, permanent](const Engine::AssetHandle& done) {
        if (auto state = weak.lock()) Complete(state, key, permanent, done);
    });
    return task;
}

void UIWindowCache::Complete(const std::shared_ptr<State>& state, const std::string& key, bool permanent,
                             const Engine::AssetHandle& handle) {
    auto& loads = state->loads(permanent);
    auto it = loads.find(key);
    if (it == loads.end() || !(it->second.handle == handle)) return;  // disposed meanwhile
    // Taken out of the map before any awaiter is answered, so one that asks for the key again
    // finds it cached, or starts a fresh load after a failure, rather than joining this finished
    // one.
    State::Pending load = std::move(it->second);
    loads.erase(it);

    std::string error;
    std::shared_ptr<const UITemplate> loaded;
    if (handle.status() == Engine::AsyncStatus::Succeeded && handle.document()) {
        if (const auto prepared = std::static_pointer_cast<const Prepared>(handle.prepared(&kPreparedTag))) {
            loaded = prepared->loaded;
            error = prepared->error;
        } else {
            // No result was prepared under our tag, so the document is parsed here, on the thread
            // that completes the load.
            loaded = UITemplate::FromDocument(Engine::ComponentRegistry::Of(*state->world), key,
                                              handle.document(), state->store(), error);
        }
        if (!loaded) error = "it is not an object template: " + error;
    } else {
        error = handle.error().empty() ? "the load failed" : handle.error();
    }
    if (!loaded) {
        // Nothing is cached for a failed key: its handle goes back to the store, and a later
        // request tries again.
        state->store().Release(load.handle);
        load.done.TrySetException(
            std::make_exception_ptr(ScreenLoadError("'" + key + "' could not be loaded: " + error)));
        return;
    }
    CacheEntry entry;
    entry.Handle = load.handle;
    entry.Template = loaded;
    // Counts as closed long ago, so an unopened preload goes at the next eviction pass.
    entry.ClosedAtRealtime = std::numeric_limits<float>::lowest();
    // Stored before the task completes, so an awaiter that calls MarkOpened right away finds the
    // entry to count.
    state->entries(permanent)[key] = std::move(entry);
    load.done.TrySetResult(loaded);
}

void UIWindowCache::MarkOpened(const std::string& key) {
    auto it = state_->cache.find(key);
    if (it == state_->cache.end()) return;
    ++it->second.OpenCount;
}

void UIWindowCache::MarkClosed(const std::string& key) {
    auto it = state_->cache.find(key);
    if (it == state_->cache.end()) return;
    CacheEntry& entry = it->second;
    const int32_t before = entry.OpenCount;
    // The count never drops below zero, and the close time is stamped only when no instance is
    // left. With two open, the first close gives 1 and keeps the old time; the second gives 0 and
    // starts the ten seconds.
    entry.OpenCount = before > 0 ? before - 1 : 0;
    if (before <= 1) entry.ClosedAtRealtime = state_->now();
}

void UIWindowCache::EvictExpired() {
    State& s = *state_;
    if (s.disposed || !s.world) return;
    const float now = s.now();
    // Keys are gathered first, because erasing an entry inside the range loop would invalidate its
    // iterator.
    std::vector<std::string> expired;
    // A template last closed at 42.0 stays at 51.9 and goes at 52.0. A preload that was never
    // opened has the lowest float as its close time, so the difference is huge and it goes at
    // once.
    for (const auto& [key, entry] : s.cache)
        if (entry.OpenCount == 0 && now - entry.ClosedAtRealtime >= CacheLifetime) expired.push_back(key);
    std::vector<std::shared_ptr<const UITemplate>> dropped;
    for (const std::string& key : expired) {
        auto it = s.cache.find(key);
        s.store().Release(it->second.Handle);
        dropped.push_back(std::move(it->second.Template));
        s.cache.erase(it);
    }
    // A screen's template is a large tree of small allocations: freeing it is a worker's job, not
    // the frame's. Whoever still holds one keeps it; the worker only lets go of the cache's hold.
    if (!dropped.empty())
        s.world->GetOrCreateSystem<Engine::WorkerPool>().RunInBackground(
            [dropped = std::move(dropped)]() mutable { dropped.clear(); });
}

void UIWindowCache::Dispose() {
    State& s = *state_;
    if (s.disposed) return;
    // Set before anything is released, so an awaiter that calls back during the cancellations
    // below gets a failed task instead of starting a new load.
    s.disposed = true;
    if (!s.world) return;
    Engine::AssetStore& store = s.store();
    for (bool permanent : {false, true}) {
        for (auto& [key, entry] : s.entries(permanent))
            if (entry.Handle.IsValid()) store.Release(entry.Handle);
        s.entries(permanent).clear();
        // Taken out first: a canceled awaiter may come straight back to the cache.
        auto loads = std::move(s.loads(permanent));
        // A moved-from map is valid but its contents are unspecified, so it is emptied explicitly;
        // Complete then finds no entry and returns.
        s.loads(permanent).clear();
        for (auto& [key, load] : loads) {
            store.Release(load.handle);
            load.done.TrySetCanceled();
        }
    }
}

// Looks at screen templates only. The pointer is good until the key is evicted or the cache is
// disposed; adding other keys does not move it.
const UIWindowCache::CacheEntry* UIWindowCache::Entry(const std::string& key) const {
    auto it = state_->cache.find(key);
    return it == state_->cache.end() ? nullptr : &it->second;
}

bool UIWindowCache::HasPermanent(const std::string& key) const {
    return state_->permanentCache.contains(key);
}

bool UIWindowCache::IsLoading(const std::string& key) const {
    return state_->pending.contains(key) || state_->permanentPending.contains(key);
}

}  // namespace Thornvale::UI
