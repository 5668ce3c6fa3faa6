/*
 * Deals a crushing hit to a damageable as its collider enters the trigger and pushes it away from
 * the trigger's position.
 */
#include "battle/units/projectiles/heavy_projectile_trigger.h"

#include "battle/units/damage_info.h"
#include "battle/units/i_damagable.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

void HeavyProjectileTrigger::Visit(Engine::FieldVisitor& v) {
    v.Field("heavyProjectileForce", heavyProjectileForce);
}

void HeavyProjectileTrigger::OnTriggerEnter(Engine::Collider& other) {
    auto* damagable = other.gameObject().GetComponent<IDamagable>();
    if (!damagable) return;
    const Engine::Vector3 from = transform().position();
    const Engine::Vector3 d = other.transform().position() - from;
    const float length = d.magnitude();
    DamageInfo hit;
    hit.damage = kCrushDamage;
    hit.transform = &transform();
    // Rescales the offset to the length of the force: (3, 4, 0) is 5 long, so a force of 10 gives
    // (6, 8, 0). Coinciding positions give no direction to push in, so the force is zero.
    hit.force = length > 0.00001f ? d * (heavyProjectileForce / length) : Engine::Vector3::zero();
    hit.point = from;
    hit.team = 0;
    damagable->Damage(hit);
}

}  // namespace Bowfolk
