/*
 * Flies a projectile along a path and carries it through its pooled life. OnGetFromPool resets the
 * path clock and activates it, MoveThroughPath advances it, and ReturnToPool hands it to the pool
 * or destroys it. The pooled flag ties the two ends together: it is set on return and cleared by
 * OnGetFromPool.
 */
#include "battle/units/projectiles/projectile.h"

#include <cmath>
#include <string>

#include "battle/units/projectiles/arrow_settings.h"
#include "battle/units/projectiles/arrow_settings_library.h"
#include "battle/units/projectiles/projectile_path.h"
#include "battle/units/projectiles/projectile_pool.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

void Projectile::SetPool(std::weak_ptr<ProjectilePool> pool, Projectile* poolPrefab) {
    pool_ = std::move(pool);
    poolPrefab_ = poolPrefab;
}

namespace {

// One shared instance, so settings() can return a reference that stays valid for projectiles
// without settings of their own.
const ArrowSettings& DefaultSettings() {
    static const ArrowSettings defaults;
    return defaults;
}

}  // namespace

const ArrowSettings& Projectile::settings() const {
    return settings_ ? *settings_ : DefaultSettings();
}

float Projectile::Offset() const {
    return settings().offset;
}

float Projectile::BarrageSeparate() const {
    return settings().barrageSeparate;
}

void Projectile::MoveThroughPath(const ProjectilePath& path, float dt, float /*flightTime*/) {
    // The clock runs on even when the computed point is not finite; the projectile then keeps its
    // last position.
    basePathTime_ += dt;
    const Engine::Vector3 next = path.Evaluate(basePathTime_);
    if (std::isfinite(next.x) && std::isfinite(next.y) && std::isfinite(next.z))
        transform().SetPosition(next);
}

void Projectile::OnGetFromPool(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    pooled_ = false;
    basePathTime_ = 0.0f;
    transform().SetPositionAndRotation(position, rotation);
    gameObject().SetActive(true);
}

void Projectile::ReturnToPool() {
    if (pooled_) return;
    ClearOnHitEvent();
    // Set before the pool is called, so a second call stops at the check above and cannot queue
    // the projectile twice.
    pooled_ = true;
    std::shared_ptr<ProjectilePool> pool = pool_.lock();
    Projectile* prefab = poolPrefab_.Get();
    if (poolable_ && pool && prefab) {
        pool->Return(prefab, this);
        return;
    }
    DestroyProjectile();
}

void Projectile::DestroyProjectile() {
    gameObject().SetActive(false);
    Engine::Destroy(&gameObject());
}

void Projectile::Visit(Engine::FieldVisitor& v) {
    std::string settingsName = settings_ ? settings_->name : std::string();
    v.Field("settings", settingsName);
    // Settings are stored by name and looked up again on reading; an empty name leaves none, and
    // settings() then gives the defaults.
    if (v.IsReading())
        settings_ = settingsName.empty()
                        ? nullptr
                        : world().GetOrCreateSystem<ArrowSettingsLibrary>().Settings(settingsName);
    v.Field("poolable", poolable_);
    v.Field("team", team_);
    v.Field("damage", damage_);
    v.Field("lifeTurns", lifeTurns_);
}

void Projectile::OnDestroy() {
    // The projectile holds its pool weakly, so the pool may already be gone here.
    if (auto pool = pool_.lock()) pool->RemoveTracking(this);
}

}  // namespace Bowfolk
