#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/fwd.h"
#include "engine/core/ref.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"

namespace Bowfolk::Settings {
class ProjectilePoolSettings;
}
namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}

namespace Bowfolk {
class Projectile;

// Keeps spent projectiles for reuse, one first-in first-out queue per template, bounded per
// template and in total (the least recently used template's whole queue goes first). Recalls
// every projectile at a level's end or restart and destroys them all when the islands map opens.
// Lives for the whole run; its idle projectiles wait, inactive, under "[ProjectilePool]".
class ProjectilePool final : public Engine::IInitializable,
                             public std::enable_shared_from_this<ProjectilePool> {
public:
    void Inject(Engine::Injector& injector);
    // Outside a container; null settings mean the default limits.
    void Use(Engine::World& world, std::shared_ptr<Engine::SignalBus> bus,
             std::shared_ptr<const Settings::ProjectilePoolSettings> settings);

    void Initialize() override;

    // An idle projectile of the template, now counted as handed out; null when none is idle.
    // The caller places and activates it (OnGetFromPool) and records the pool on it.
    Projectile* Get(Projectile* poolPrefab);
    // A projectile the caller made itself, now handed out.
    void TrackActive(Projectile* instance);
    void Return(Projectile* poolPrefab, Projectile* instance);
    void RemoveTracking(Projectile* instance);
    // Every known projectile back under the holder, and every handed-out one back to the pool.
    void ReturnAll();
    // Destroys every known projectile and forgets every queue.
    void Clear();
    // Drops the idle player projectiles, so none of an old look is handed out again.
    void EvictPlayerArrows();

    Engine::Transform* PoolParent() const;
    int totalCount() const { return totalCount_; }
    size_t activeCount() const { return active_.size(); }
    size_t knownCount() const { return allInstances_.size(); }
    // Idle projectiles of the template (0 when it has no queue).
    size_t idleCount(const Projectile* poolPrefab) const;
    bool hasQueue(const Projectile* poolPrefab) const;

private:
    // A projectile by identity (compared even after it died) and by handle (alive or not).
    struct Tracked {
        const Projectile* key = nullptr;
        Engine::Ref<Projectile> ref;
    };
    struct Queue {
        const Projectile* prefab = nullptr;
        Engine::Ref<Projectile> prefabRef;
        std::deque<Tracked> items;
    };
    int MaxPerType() const;
    int MaxTotal() const;
    float Now() const;
    void Touch(const Projectile* poolPrefab);
    Queue* FindQueue(const Projectile* poolPrefab);
    const Queue* FindQueue(const Projectile* poolPrefab) const;
    void DropQueue(const Projectile* poolPrefab);
    void EvictIfNeeded();
    static void Forget(std::vector<Tracked>& set, const Projectile* instance);
    static void Add(std::vector<Tracked>& set, Projectile* instance);
    void DestroyInstance(Projectile* instance);

    Engine::World* world_ = nullptr;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<const Settings::ProjectilePoolSettings> settings_;
    std::shared_ptr<Thornvale::Settings::ISettingsInstance<Settings::ProjectilePoolSettings>>
        settingsInstance_;
    // In first-use order, which decides between templates used at the same time.
    std::vector<Queue> queues_;
    std::vector<std::pair<const Projectile*, float>> lastUsedTime_;
    std::vector<Tracked> active_;
    std::vector<Tracked> allInstances_;
    int totalCount_ = 0;
    Engine::Ref<Engine::GameObject> poolParent_;
    std::vector<Engine::Connection> subscriptions_;
};

}  // namespace Bowfolk
