/*
 * Turns a physics contact into a hit: Awake settles which body supplies the numbers, and
 * OnCollisionEnter reads that body's mass and velocity at the moment of contact and hands them to
 * the IDamagable of the object it struck.
 */
#include "battle/scene/rigid_body_units_damager.h"

#include "battle/units/damage_info.h"
#include "battle/units/i_damagable.h"
#include "engine/core/game_object.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

void RigidBodyUnitsDamager::Visit(Engine::FieldVisitor& v) {
    v.Field("body", body_);
}

void RigidBodyUnitsDamager::Awake() {
    // Data may leave the body out: the platform's own body is the natural one.
    if (!body_.Get()) body_ = gameObject().GetComponent<Engine::Rigidbody>();
}

void RigidBodyUnitsDamager::SetBody(Engine::Rigidbody* body) {
    body_ = body;
}

void RigidBodyUnitsDamager::OnCollisionEnter(const Engine::Collision& collision) {
    if (!enabled()) return;
    Engine::Rigidbody* body = body_.Get();
    Engine::GameObject* other = collision.gameObject();
    if (!body || !other || other->layer() != kUnitsLayer) return;
    auto* target = other->GetComponent<IDamagable>();
    if (!target) return;
    DamageInfo info;
    // Speed plays no part in the damage: a body of mass 40 deals 40 however fast it falls.
    info.damage = body->mass();
    info.force = body->velocity();
    target->Damage(info);
}

}  // namespace Bowfolk
