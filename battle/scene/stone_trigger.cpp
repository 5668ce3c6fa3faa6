/*
 * Handles the trigger contacts of a stone: an entry sets off the destruction explosion, and an
 * entering damageable may also take a hit and use up one touch. The hit sets exit_, which blocks
 * further hits until OnTriggerExit clears it.
 */
#include "battle/scene/stone_trigger.h"

#include "battle/units/damage_info.h"
#include "battle/units/destruction/destruction_explosion.h"
#include "battle/units/i_damagable.h"
#include "battle/units/projectiles/arrow_explosion.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/serialization/field_visitor.h"

namespace Gameplay {

void StoneTrigger::SetExplosions(Bowfolk::ArrowExplosion* arrowExplosion,
                                 Bowfolk::DestructionExplosion* explosion) {
    arrowExplosion_ = arrowExplosion;
    explosion_ = explosion;
}

void StoneTrigger::Visit(Engine::FieldVisitor& v) {
    v.Field("arrowExplosion", arrowExplosion_);
    v.Field("explosion", explosion_);
    v.Field("unitTouches", unitTouches);
    v.Field("heavyProjectileForce", heavyProjectileForce);
}

void StoneTrigger::OnTriggerEnter(Engine::Collider& other) {
    // Explode may destroy the very collider that entered, so a Ref is taken first and tested
    // afterwards, before other is used again.
    const Engine::Ref<Engine::Collider> entering(&other);
    if (Bowfolk::DestructionExplosion* explosion = explosion_.Get()) explosion->Explode();
    if (!entering || exit_) return;
    auto* damagable = other.gameObject().GetComponent<Bowfolk::IDamagable>();
    if (!damagable) return;
    const Engine::Vector3 here = transform().position();
    const Engine::Vector3 away = other.transform().position() - here;
    const float length = away.magnitude();
    Bowfolk::DamageInfo hit;
    hit.damage = kKillDamage;
    hit.transform = &transform();
    // Scales the offset to length heavyProjectileForce: offset (3, 4, 0) with force 10 gives (6,
    // 8, 0). Nearly equal positions have no usable direction and would divide by almost zero.
    hit.force = length < 1e-5f ? Engine::Vector3::zero() : away * (heavyProjectileForce / length);
    hit.point = here;
    damagable->Damage(hit);
    exit_ = true;
    if (--unitTouches <= 0)
        if (Bowfolk::ArrowExplosion* burst = arrowExplosion_.Get()) burst->DestroyObject();
}

void StoneTrigger::OnTriggerExit(Engine::Collider& other) {
    if (other.gameObject().GetComponent<Bowfolk::IDamagable>()) exit_ = false;
}

}  // namespace Gameplay
