#include "battle/units/projectiles/projectile.h"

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

void Projectile::OnGetFromPool(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    pooled_ = false;
    transform().SetPositionAndRotation(position, rotation);
    gameObject().SetActive(true);
}

void Projectile::ReturnToPool() {
    if (pooled_) return;
    ClearOnHitEvent();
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
    v.Field("poolable", poolable_);
    v.Field("team", team_);
    v.Field("damage", damage_);
    v.Field("lifeTurns", lifeTurns_);
}

void Projectile::OnDestroy() {
    if (auto pool = pool_.lock()) pool->RemoveTracking(this);
}

}  // namespace Bowfolk
