/*
 * Deals with whatever enters the blade's volume, then with everything around it. The entering
 * collider's unit is dismembered and its damageable part is hit, after which a sphere search finds
 * nearby bodies to pop, break or push. The list of structures already broken lasts from one entry
 * to the next, so each later entry skips them.
 */
#include "battle/scene/axe_trigger.h"

#include <span>

#include "battle/units/damage_info.h"
#include "battle/units/destruction/destruction_body.h"
#include "battle/units/destruction/destruction_explosion.h"
#include "battle/units/i_damagable.h"
#include "battle/units/unit.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/serialization/field_visitor.h"

namespace Gameplay {

namespace {

// Balloons belong to the scene props; the blade knows one by its type name only.
Bowfolk::IDamagable* BalloonOn(Engine::GameObject& object) {
    for (Bowfolk::IDamagable* part : object.GetComponents<Bowfolk::IDamagable>()) {
        // The damageable interface gives no type name, so the part is cast across to its
        // component; a part that is no component is passed over.
        auto* component = dynamic_cast<Engine::Component*>(part);
        if (component && std::string_view(component->TypeName()) == "Balloon") return part;
    }
    return nullptr;
}

}  // namespace

void AxeTrigger::Visit(Engine::FieldVisitor& v) {
    v.Field("force", force);
    v.Field("radius", radius);
    v.Field("mask", mask);
    v.Field("destructionExplosion", destructionExplosion_);
}

void AxeTrigger::OnTriggerEnter(Engine::Collider& other) {
    if (Bowfolk::DestructionExplosion* explosion = destructionExplosion_.Get()) explosion->Explode();
    const Engine::Vector3 here = transform().position();
    // Held weakly because dismembering the unit may take this collider away; the damage step below
    // runs only if it is still there.
    const Engine::Ref<Engine::Collider> entering(&other);
    if (auto* unit = other.gameObject().GetComponent<Bowfolk::Unit>())
        unit->Dismemberment(Engine::Vector3::zero(), std::string());
    if (entering)
        if (auto* damagable = other.gameObject().GetComponent<Bowfolk::IDamagable>()) {
            Bowfolk::DamageInfo hit;
            hit.damage = kKillDamage;
            hit.transform = &transform();
            hit.point = here;
            damagable->Damage(hit);
        }

    auto& physics = world().GetOrCreateSystem<Engine::PhysicsWorld>();
    // The array is reused between calls, so only the first found entries belong to this search:
    // with 3 found, entries 0 to 2 are copied and the rest are left alone. It has room for
    // kMaxReached colliders.
    const int found = physics.OverlapSphereNonAlloc(here, radius, reached_, mask);
    // Pops and breaks may take colliders away: hold them weakly.
    std::vector<Engine::Ref<Engine::Collider>> reached(reached_.begin(), reached_.begin() + found);
    for (const Engine::Ref<Engine::Collider>& ref : reached) {
        Engine::Collider* collider = ref.Get();
        Engine::Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
        // Colliders without a rigidbody, such as fixed scenery, are neither popped, broken nor
        // pushed.
        if (!body) continue;
        if (Bowfolk::IDamagable* balloon = BalloonOn(collider->gameObject())) {
            Bowfolk::DamageInfo pop;
            pop.damage = kBalloonDamage;
            balloon->Damage(pop);
        }
        const Engine::Ref<Engine::Rigidbody> bodyRef(body);
        if (!bodyRef) continue;
        if (auto* structure = body->gameObject().GetComponent<Bowfolk::DestructionBody>()) {
            bool seen = false;
            // A structure with three colliders in reach is broken at the first; the other two find
            // it listed and are skipped, push included.
            for (const auto& applied : forceApplied_) seen = seen || applied.Get() == structure;
            if (seen) continue;
            structure->ApplyExplosion(here, radius, force, kStructureDamage, nullptr);
            forceApplied_.emplace_back(structure);
        }
        // Breaking the structure may have removed its body, so it is asked for again. The push
        // uses kPushRadius, 25, and not the search radius, which is 50 by default.
        if (Engine::Rigidbody* still = bodyRef.Get()) still->AddExplosionForce(force, here, kPushRadius);
    }
}

}  // namespace Gameplay
