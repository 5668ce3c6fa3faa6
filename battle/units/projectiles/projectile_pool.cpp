/*
 * Recycles projectiles through per-template queues and keeps a record of which are handed out and
 * which exist at all. Get moves one from its queue to the active set, and Return moves it back,
 * resets its parent and scale, and may evict another template's queue to stay within the total.
 * Level signals recall or destroy projectiles in bulk. Inject or Use has to run before Initialize,
 * which needs the world for the holder and the bus for the subscriptions. The idle total must
 * change with each queue change, since eviction relies on it.
 */
#include "battle/units/projectiles/projectile_pool.h"

#include <algorithm>
#include <limits>

#include "battle/units/projectiles/projectile.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/game/level_signals.h"
#include "framework/game/progression_signals.h"
#include "persistence/game_configs/projectile_pool_settings.h"
#include "persistence/settings/settings_instance.h"
#include "slingshot/contracts/slingshot_signals.h"

namespace Bowfolk {

void ProjectilePool::Inject(Engine::Injector& injector) {
    world_ = injector.container().world();
    signalBus_ = injector.TryGet<Engine::SignalBus>();
    settingsInstance_ =
        injector.TryGet<Thornvale::Settings::ISettingsInstance<Settings::ProjectilePoolSettings>>();
}

void ProjectilePool::Use(Engine::World& world, std::shared_ptr<Engine::SignalBus> bus,
                         std::shared_ptr<const Settings::ProjectilePoolSettings> settings) {
    world_ = &world;
    signalBus_ = std::move(bus);
    settings_ = std::move(settings);
}

void ProjectilePool::Initialize() {
    // The handlers capture a bare this, so they may run only while the pool lives. Calling
    // Initialize again would subscribe them a second time and create another holder.
    if (signalBus_) {
        auto& bus = *signalBus_;
        subscriptions_.push_back(bus.Subscribe<Signals::LevelWin>([this] { ReturnAll(); }));
        subscriptions_.push_back(bus.Subscribe<Signals::LevelFailed>([this] { ReturnAll(); }));
        subscriptions_.push_back(bus.Subscribe<Signals::LevelRestarted>([this] { ReturnAll(); }));
        subscriptions_.push_back(bus.Subscribe<Signals::IslandReadyToStart>([this] { Clear(); }));
        subscriptions_.push_back(
            bus.Subscribe<Signals::PlayerArrowSkinLeveledUp>([this] { EvictPlayerArrows(); }));
        if (bus.IsDeclared<SlingshotGame::SlingshotSceneLoaded>())
            subscriptions_.push_back(bus.Subscribe<SlingshotGame::SlingshotSceneLoaded>([this] { Clear(); }));
    }
    if (!world_) {
        Engine::Log::Error("[ProjectilePool] No world; idle projectiles have no holder");
        return;
    }
    Engine::GameObject* parent = world_->CreateGameObject("[ProjectilePool]");
    world_->DontDestroyOnLoad(parent);
    poolParent_ = parent;
}

Engine::Transform* ProjectilePool::PoolParent() const {
    Engine::GameObject* parent = poolParent_.Get();
    return parent ? &parent->transform() : nullptr;
}

int ProjectilePool::MaxPerType() const {
    // The injected settings come first, then those given to Use, then a default object. They are
    // read on each call, so a changed limit applies from the next return.
    if (settingsInstance_)
        if (auto s = settingsInstance_->S()) return s->MaxPerType();
    return settings_ ? settings_->MaxPerType() : Settings::ProjectilePoolSettings().MaxPerType();
}

int ProjectilePool::MaxTotal() const {
    if (settingsInstance_)
        if (auto s = settingsInstance_->S()) return s->MaxTotal();
    return settings_ ? settings_->MaxTotal() : Settings::ProjectilePoolSettings().MaxTotal();
}

float ProjectilePool::Now() const {
    return world_ ? world_->time().time() : 0.0f;
}

void ProjectilePool::Touch(const Projectile* poolPrefab) {
    // Adds an entry even for a template that has no queue yet, so having a use time does not imply
    // having idle projectiles.
    for (auto& [prefab, time] : lastUsedTime_)
        if (prefab == poolPrefab) {
            time = Now();
            return;
        }
    lastUsedTime_.emplace_back(poolPrefab, Now());
}

ProjectilePool::Queue* ProjectilePool::FindQueue(const Projectile* poolPrefab) {
    for (Queue& queue : queues_)
        if (queue.prefab == poolPrefab) return &queue;
    return nullptr;
}

const ProjectilePool::Queue* ProjectilePool::FindQueue(const Projectile* poolPrefab) const {
    for (const Queue& queue : queues_)
        if (queue.prefab == poolPrefab) return &queue;
    return nullptr;
}

size_t ProjectilePool::idleCount(const Projectile* poolPrefab) const {
    const Queue* queue = FindQueue(poolPrefab);
    return queue ? queue->items.size() : 0;
}

bool ProjectilePool::hasQueue(const Projectile* poolPrefab) const {
    return FindQueue(poolPrefab) != nullptr;
}

void ProjectilePool::Forget(std::vector<Tracked>& set, const Projectile* instance) {
    set.erase(
        std::remove_if(set.begin(), set.end(), [instance](const Tracked& t) { return t.key == instance; }),
        set.end());
}

void ProjectilePool::Add(std::vector<Tracked>& set, Projectile* instance) {
    for (const Tracked& t : set)
        if (t.key == instance) return;
    set.push_back({instance, Engine::Ref<Projectile>(instance)});
}

void ProjectilePool::DestroyInstance(Projectile* instance) {
    Forget(allInstances_, instance);
    Engine::Destroy(&instance->gameObject());
}

Projectile* ProjectilePool::Get(Projectile* poolPrefab) {
    // Asking counts as use even when nothing is idle, which keeps a busy template away from
    // eviction.
    Touch(poolPrefab);
    Queue* queue = FindQueue(poolPrefab);
    // A projectile destroyed while idle is skipped; it no longer counts.
    while (queue && !queue->items.empty()) {
        Tracked item = queue->items.front();
        queue->items.pop_front();
        // The total counts queue entries, dead ones included, so it drops before the handle is
        // checked.
        --totalCount_;
        if (Projectile* instance = item.ref.Get()) {
            // The projectile comes out still inactive and marked as pooled. Until the caller runs
            // OnGetFromPool, its ReturnToPool does nothing.
            Add(active_, instance);
            return instance;
        }
        Forget(allInstances_, item.key);
    }
    return nullptr;
}

void ProjectilePool::TrackActive(Projectile* instance) {
    if (!instance) return;
    Add(active_, instance);
    Add(allInstances_, instance);
}

// Best reached through Projectile::ReturnToPool, whose flag stops a second return; this method
// does not look for the projectile in the queue itself.
void ProjectilePool::Return(Projectile* poolPrefab, Projectile* instance) {
    if (!instance) return;
    Forget(active_, instance);
    // A dead projectile, or any projectile when there is no world, is dropped from the records and
    // never queued.
    if (!world_ || !world_->IsAlive(instance)) {
        Forget(allInstances_, instance);
        return;
    }
    if (!instance->OnReturnToPool()) {
        DestroyInstance(instance);
        return;
    }
    Queue* queue = FindQueue(poolPrefab);
    if (!queue) {
        queues_.push_back({poolPrefab, Engine::Ref<Projectile>(poolPrefab), {}});
        queue = &queues_.back();
    }
    // With a limit of 3, the fourth idle projectile of a template is destroyed instead of kept.
    // That path does not refresh the template's use time.
    if (static_cast<int>(queue->items.size()) >= MaxPerType()) {
        DestroyInstance(instance);
        return;
    }
    Touch(poolPrefab);
    Add(allInstances_, instance);
    Engine::Transform& transform = instance->transform();
    transform.SetParent(PoolParent(), true);
    Projectile* prefab = queue->prefabRef.Get();
    // Set after the parent, so the template's scale replaces whatever local scale reparenting
    // left. If the template is gone, the scale falls back to one.
    transform.SetLocalScale(prefab ? prefab->transform().localScale() : Engine::Vector3::one());
    instance->gameObject().SetActive(false);
    queue->items.push_back({instance, Engine::Ref<Projectile>(instance)});
    ++totalCount_;
    // Has to come last: eviction may erase the very queue that the local pointer refers to.
    EvictIfNeeded();
}

// Removes the use time along with the queue, so the template starts afresh on its next use.
// Callers must already have subtracted its items from the total.
void ProjectilePool::DropQueue(const Projectile* poolPrefab) {
    queues_.erase(std::remove_if(queues_.begin(), queues_.end(),
                                 [poolPrefab](const Queue& q) { return q.prefab == poolPrefab; }),
                  queues_.end());
    lastUsedTime_.erase(std::remove_if(lastUsedTime_.begin(), lastUsedTime_.end(),
                                       [poolPrefab](const auto& entry) { return entry.first == poolPrefab; }),
                        lastUsedTime_.end());
}

void ProjectilePool::EvictIfNeeded() {
    // Drops one whole queue per call. With a limit of 10, if A holds 6 last used at time 3 and B
    // grows to 5 used at time 8, the total of 11 costs A its 6 and leaves 5.
    if (totalCount_ <= MaxTotal() || lastUsedTime_.empty()) return;
    // Only a template with idle projectiles can give any back: one asked for but never returned
    // keeps the oldest use time forever and, if chosen, would stall every later eviction.
    const Projectile* oldest = nullptr;
    float oldestTime = std::numeric_limits<float>::infinity();
    for (const auto& [prefab, time] : lastUsedTime_) {
        const Queue* candidate = FindQueue(prefab);
        // The strict comparison lets the earlier entry win when two use times are equal.
        if (time < oldestTime && candidate && !candidate->items.empty()) {
            oldest = prefab;
            oldestTime = time;
        }
    }
    Queue* queue = oldest ? FindQueue(oldest) : nullptr;
    if (!queue) return;
    // The size must be read before the move below empties the queue.
    totalCount_ -= static_cast<int>(queue->items.size());
    auto items = std::move(queue->items);
    for (const Tracked& item : items) {
        Forget(allInstances_, item.key);
        if (Projectile* instance = item.ref.Get()) Engine::Destroy(&instance->gameObject());
    }
    DropQueue(oldest);
}

// Leaves queues and the total alone: a projectile destroyed while idle keeps its entry until Get
// skips it or its queue is dropped.
void ProjectilePool::RemoveTracking(Projectile* instance) {
    Forget(active_, instance);
    Forget(allInstances_, instance);
}

void ProjectilePool::ReturnAll() {
    Engine::Transform* parent = PoolParent();
    for (const Tracked& known : allInstances_)
        if (Projectile* instance = known.ref.Get()) instance->transform().SetParent(parent, true);
    // Each return edits the active set through Forget, so the loop walks a list moved out of it.
    // The handles still catch projectiles that die along the way.
    std::vector<Tracked> handedOut = std::move(active_);
    active_.clear();
    for (const Tracked& item : handedOut)
        if (Projectile* instance = item.ref.Get()) instance->ReturnToPool();
}

void ProjectilePool::Clear() {
    // Moved out first, because a projectile's OnDestroy calls RemoveTracking, which would
    // otherwise erase from the list being walked.
    std::vector<Tracked> known = std::move(allInstances_);
    allInstances_.clear();
    for (const Tracked& item : known)
        if (Projectile* instance = item.ref.Get()) Engine::Destroy(&instance->gameObject());
    active_.clear();
    queues_.clear();
    lastUsedTime_.clear();
    totalCount_ = 0;
}

void ProjectilePool::EvictPlayerArrows() {
    // Templates are gathered first because DropQueue erases from the queues this loop walks.
    std::vector<const Projectile*> players;
    for (const Queue& queue : queues_) {
        if (queue.items.empty()) continue;
        Projectile* oldest = queue.items.front().ref.Get();
        // The front projectile's team stands for the whole queue; team 0 is the player's.
        if (oldest && oldest->Team() == 0) players.push_back(queue.prefab);
    }
    for (const Projectile* prefab : players) {
        // Never null: the template was just taken from a queue, and each pass drops only its own.
        Queue* queue = FindQueue(prefab);
        totalCount_ -= static_cast<int>(queue->items.size());
        auto items = std::move(queue->items);
        for (const Tracked& item : items) {
            Forget(allInstances_, item.key);
            if (Projectile* instance = item.ref.Get()) Engine::Destroy(&instance->gameObject());
        }
        DropQueue(prefab);
    }
}

}  // namespace Bowfolk
