/*
 * Deals a blast on hits of the projectile that shares its object. OnEnable subscribes
 * OnProjectileHit, and disabling or destroying drops the subscription. A hit damages what is in
 * reach, sets off the DestructionExplosion on the same object if there is one, and may ask the
 * level for slow motion. Only a hit that ends the blast sets finished_, spawns the effect and
 * destroys the object.
 */
#include "battle/scene/magic_explosion.h"

#include <vector>

#include "battle/units/damage_info.h"
#include "battle/units/destruction/destruction_explosion.h"
#include "battle/units/i_battle_level.h"
#include "battle/units/i_damagable.h"
#include "battle/units/projectiles/arrow_explosion.h"
#include "battle/units/projectiles/projectile.h"
#include "battle/units/unit.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/physics/collider.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

void MagicExplosion::Inject(Engine::Injector& injector) {
    if (auto level = injector.TryGet<IBattleLevel>()) level_ = level.get();
}

void MagicExplosion::Use(IBattleLevel* level) {
    level_ = level;
}

void MagicExplosion::Visit(Engine::FieldVisitor& v) {
    Explosion::Visit(v);
    v.Field("destroy", destroy);
    v.Field("useSlowMotion", useSlowMotion);
}

void MagicExplosion::OnEnable() {
    // Drops an earlier subscription first, so repeated enabling leaves at most one.
    hitConnection_.Disconnect();
    if (auto* projectile = gameObject().GetComponent<Projectile>()) {
        // The explosion holds the connection, so the handler goes with it.
        hitConnection_ =
            projectile->OnHit().Subscribe([this](const ProjectileHitInfo& info) { OnProjectileHit(info); });
    }
}

void MagicExplosion::OnDisable() {
    hitConnection_.Disconnect();
}

void MagicExplosion::OnDestroy() {
    hitConnection_.Disconnect();
    Explosion::OnDestroy();
}

void MagicExplosion::OnProjectileHit(const ProjectileHitInfo& info) {
    if (finished_) return;
    const Engine::Vector3 here = transform().position();
    PlayBlastFeedback(here);
    const auto victims = FindVictims(here);
    // Weak references, since damaging one victim may take away a collider further down the list,
    // which then reads null and is skipped.
    std::vector<Engine::Ref<Engine::Collider>> found(victims.begin(), victims.end());
    for (const Engine::Ref<Engine::Collider>& ref : found) {
        Engine::Collider* collider = ref.Get();
        if (!collider) continue;
        auto* damagable = collider->gameObject().GetComponent<IDamagable>();
        if (!damagable) continue;
        DamageInfo hit;
        hit.damage = Damage();
        if (auto* unit = dynamic_cast<Unit*>(damagable)) {
            const Engine::Vector3 away = unit->transform().position() - here;
            const float length = away.magnitude();
            // Scales the direction to the length force(): away (3, 4, 0) with a force of 10 gives
            // (6, 8, 0). A unit closer than 1e-5 has no usable direction, and skipping it avoids
            // dividing by zero.
            if (length >= 1e-5f) hit.force = away * (force() / length);
        }
        damagable->Damage(hit);
    }
    OnDeathTrigger();
    if (auto* structures = gameObject().GetComponent<DestructionExplosion>()) structures->Explode();
    if (useSlowMotion && level_) level_->SlowMotion(ArrowExplosion::kSlowMotionTime);
    // Layer 3 tests the mask bit of value 8. The range check comes first because shifting by a
    // negative or too large layer is undefined.
    const bool inDestroyMask = info.layer >= 0 && info.layer < 32 && (destroyMask() & (1 << info.layer)) != 0;
    if (destroy || inDestroyMask) {
        finished_ = true;
        SpawnEffect(here);
        Engine::Destroy(&gameObject());
    }
}

}  // namespace Bowfolk
