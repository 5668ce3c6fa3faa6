#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {
class ProjectilePool;

// What a projectile hit: where, and the physics layer number of what it touched.
struct ProjectileHitInfo {
    Engine::Vector3 hitPoint;
    Engine::GameObject* unit = nullptr;
    int32_t layer = 0;
};

// Base of everything a shooter looses: team, damage, hit event and pool membership. A
// projectile goes back to its pool once each time it is handed out, or is destroyed when it cannot be pooled.
class Projectile : public Engine::Component {
    BOWFOLK_COMPONENT(Projectile)

public:
    virtual int32_t Team() const { return team_; }
    virtual void SetTeam(int32_t team) { team_ = team; }
    float Damage() const { return damage_; }
    void SetDamage(float damage) { damage_ = damage; }
    virtual int32_t LifeTurns() const { return lifeTurns_; }
    virtual void SetLifeTurns(int32_t turns) { lifeTurns_ = turns; }
    bool poolable() const { return poolable_; }
    void SetPoolable(bool value) { poolable_ = value; }
    bool pooled() const { return pooled_; }

    // The pool that handed it out and the template it was made from (the pool's key).
    void SetPool(std::weak_ptr<ProjectilePool> pool, Projectile* poolPrefab);
    std::shared_ptr<ProjectilePool> Pool() const { return pool_.lock(); }
    Projectile* PoolPrefab() const { return poolPrefab_.Get(); }

    // Whether the pool may keep it; the base always may.
    virtual bool OnReturnToPool() { return true; }
    // Out of the pool: placed, activated and no longer counted as pooled.
    virtual void OnGetFromPool(const Engine::Vector3& position, const Engine::Quaternion& rotation);

    // Back to the pool once each time it is handed out; destroyed instead without a pool, a template or
    // poolability.
    void ReturnToPool();
    void DestroyProjectile();

    // Raised for each hit; returning to the pool drops every handler.
    Engine::Event<const ProjectileHitInfo&>& OnHit() { return onHit_; }
    void SendHitEvent(const ProjectileHitInfo& info) { onHit_.Invoke(info); }
    void ClearOnHitEvent() { onHit_.DisconnectAll(); }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    // Forgets it in its pool.
    void OnDestroy() override;

private:
    Engine::Event<const ProjectileHitInfo&> onHit_;
    bool poolable_ = true;
    int32_t team_ = 0;
    float damage_ = 1.0f;
    int32_t lifeTurns_ = 0;
    std::weak_ptr<ProjectilePool> pool_;
    Engine::Ref<Projectile> poolPrefab_;
    bool pooled_ = false;
};

}  // namespace Bowfolk
