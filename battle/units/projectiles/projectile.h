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
class ArrowSettings;
class ProjectilePath;
class ProjectilePool;
class Unit;

// What a projectile hit: where, the unit (none for anything else), and the physics layer number
// (not a bit) of what it touched.
struct ProjectileHitInfo {
    Engine::Vector3 hitPoint;
    Unit* unit = nullptr;
    int32_t layer = 0;
};

// Base of everything a shooter looses: team, damage, hit event, pool membership, its kind's
// settings, and the one move a volley makes each frame. A projectile goes back to its pool once
// each time it is handed out, or is destroyed when it cannot be pooled. Templates without a kind
// of their own use it as it is: it only flies its path.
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

    // Advances dt path seconds along the path; flightTime is the path's FlightTime, for effects
    // that fade over the flight. The base only places itself on the path.
    virtual void MoveThroughPath(const ProjectilePath& path, float dt, float flightTime);

    // The kind's settings (the defaults when the template names none or a broken asset).
    const ArrowSettings& settings() const;
    void SetSettings(std::shared_ptr<const ArrowSettings> settings) { settings_ = std::move(settings); }
    float Offset() const;
    float BarrageSeparate() const;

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
    std::shared_ptr<const ArrowSettings> settings_;
    float basePathTime_ = 0.0f;
    bool poolable_ = true;
    int32_t team_ = 0;
    float damage_ = 1.0f;
    int32_t lifeTurns_ = 0;
    std::weak_ptr<ProjectilePool> pool_;
    Engine::Ref<Projectile> poolPrefab_;
    bool pooled_ = false;
};

}  // namespace Bowfolk
