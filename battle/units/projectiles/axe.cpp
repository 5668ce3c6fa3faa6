/*
 * Flies a thrown axe along its path, probes the way ahead and turns a hit into damage and a
 * surface reaction. MoveThroughPath makes the flight step and hands a hit to OnStrike, which deals
 * the damage first and then picks the reaction by the collider's material. Pierce decides what the
 * axe sticks in, and Attach passes the axe to stuck_, which LateUpdate follows from then on. The
 * rest rotations taken in FindParts are the base for the random tilts. Returning to the pool
 * clears spin, attachment and path state for the next flight.
 */
#include "battle/units/projectiles/axe.h"

#include <optional>
#include <span>

#include "battle/units/projectiles/arrow_settings.h"
#include "battle/units/projectiles/flight_step.h"
#include "battle/units/ragdoll_contoller.h"
#include "battle/units/unit.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/routines/coroutine.h"
#include "engine/serialization/field_visitor.h"
#include "framework/services/sound_manager.h"

namespace Bowfolk {

void Axe::Visit(Engine::FieldVisitor& v) {
    SpinningProjectile::Visit(v);
    v.Field("randomAngleRange", randomAngleRange_);
}

// Records the models' own rotations for Tilt to start from. Taken after a tilt, they would make
// the tilted pose the new rest.
void Axe::FindParts() {
    SpinningProjectile::FindParts();
    if (Engine::GameObject* model = attachedAxe()) attachedAxeRest_ = model->transform().localRotation();
    if (Engine::GameObject* model = hitGroundAxe()) hitGroundAxeRest_ = model->transform().localRotation();
}

void Axe::MoveThroughPath(const ProjectilePath& path, float dt, float flightTime) {
    EnsureParts();
    StartFlying();
    const std::optional<Flight::Step> frame = Fly(path, dt, flightTime, Flight::AlongMove);
    // Without a step or a direction there is no line to probe, so the frame ends here.
    if (!frame || frame->direction == Engine::Vector3::zero()) return;
    const std::span<const Engine::RaycastHit> hits = LookAhead(*frame);
    // The first hit the query reports, as the arrow's predecessor did; not always the nearest.
    if (!hits.empty()) OnStrike(hits[0], frame->from, frame->move);
}

void Axe::OnStrike(const Engine::RaycastHit& hit, const Engine::Vector3& prev, const Engine::Vector3& step) {
    Engine::Collider* collider = hit.collider;
    if (!collider) return;
    const ArrowSettings& s = settings();
    const float length = s.arrowLength;
    // The sink is negative: with a length of 1 it lies between -0.5 and -1. Pierce subtracts
    // forward times this value, so a sink of -0.7 puts the axe 0.7 beyond the hit point along its
    // forward axis.
    const float randomSink = world().random().Range(-0.5f * length, -length);
    Engine::GameObject& struck = collider->gameObject();
    // Read before the damage is dealt, so EndStrike gets the layer the object had when it was
    // struck.
    const int layer = struck.layer();
    Unit* struckUnit = nullptr;

    const bool colliderStays =
        HurtParts(*collider, StrikeDamage(hit, Engine::Ref<Engine::Transform>(&collider->transform())), [&] {
            if (Unit* unit = struck.GetComponentInParent<Unit>(true)) {
                struckUnit = unit;
                // Axes shatter on frozen units.
                if (unit->FreezeMoves() >= 1) Engine::Destroy(&gameObject());
                Flight::PlaySoundAt(world(), s.hitUnitSFX, transform().position());
            }
        });

    // When the collider does not outlast the damage its material is not consulted, and the strike
    // is handled as Pierce.
    const ArrowInteractions interaction =
        colliderStays ? InteractionFor(collider->sharedMaterial().get()) : ArrowInteractions::Pierce;
    switch (interaction) {
        case ArrowInteractions::Pierce:
            StopSpin(true);
            Show(hitGroundAxe(), true);
            Show(axeModel(), false);
            // Cleared before Pierce runs, because Pierce offsets the axe along
            // transform().forward(). The sink therefore follows the forward axis of the identity
            // rotation and not the spinning pose.
            transform().SetRotation(Engine::Quaternion::identity());
            Tilt(hitGroundAxe(), hitGroundAxeRest_);
            Pierce(prev, step, hit, randomSink, false);
            break;
        case ArrowInteractions::PierceAndAttach:
            Pierce(prev, step, hit, randomSink, true);
            break;
        case ArrowInteractions::Bounce:
            TumbleOff(step, hit);
            break;
        case ArrowInteractions::Destroy:
            Engine::Destroy(&gameObject());
            break;
        case ArrowInteractions::Unit:
            break;
    }
    // Runs after each of the reactions above; struckUnit is still null if the damage callback
    // found no unit.
    EndStrike(hit, struckUnit, layer);
}

// Casts two rays of its own, since the strike's hit does not tell whether a defence or a bone lies
// on the line. They start one unit behind the last position and end one unit past the step: a step
// of 3 from 0 is probed from -1 to 4. A zero step casts nothing and falls through to the struck
// thing.
void Axe::Pierce(const Engine::Vector3& lastPosition, const Engine::Vector3& diff,
                 const Engine::RaycastHit& hit, float randomSink, bool attach) {
    const Engine::Vector3 u = Flight::UnitOrZero(diff);
    const Engine::Vector3 origin = lastPosition - u;
    const float reach = diff.magnitude() + 2.0f;
    const ArrowSettings& s = settings();
    int defence = 0, ragdoll = 0;
    if (u != Engine::Vector3::zero()) {
        auto& physics = world().GetOrCreateSystem<Engine::PhysicsWorld>();
        defence = physics.RaycastNonAlloc(origin, u, std::span<Engine::RaycastHit>(defenceHits_), reach,
                                          s.defenceMask);
        ragdoll = physics.RaycastNonAlloc(origin, u, std::span<Engine::RaycastHit>(ragdollHits_), reach,
                                          s.ragdollMask);
    }
    // A defence wins even if the ragdoll ray hit as well. The axe is placed first and then made a
    // child of the defence.
    if (defence > 0 && defenceHits_[0].transform()) {
        const Engine::RaycastHit& d = defenceHits_[0];
        Engine::Transform& target = *d.transform();
        transform().SetPosition(d.point - transform().forward() * randomSink);
        transform().SetParent(&target, true);
        Attach(target);
        return;
    }
    Engine::Transform* struck = hit.collider ? &hit.collider->transform() : nullptr;
    // No bone was found. An axe that struck a unit has nothing to stick in and is destroyed; on
    // other surfaces the ground sound plays, and `attach` decides whether the axe follows the
    // surface or just stays put.
    if (ragdoll <= 0 || !ragdollHits_[0].transform()) {
        if (struck && struck->gameObject().GetComponentInParent<Unit>(true))
            Engine::Destroy(&gameObject());
        else
            Flight::PlaySoundAt(world(), s.hitGroundSFX, transform().position());
        if (attach && struck) Attach(*struck);
        transform().SetPosition(hit.point - transform().forward() * randomSink);
        return;
    }
    const Engine::RaycastHit& r = ragdollHits_[0];
    Engine::Transform& bone = *r.transform();
    transform().SetPosition(r.point - transform().forward() * randomSink);
    // Looked up on the struck object itself, not on its parents. Without this component the axe
    // follows the bone as it would a plain transform.
    RagdollContoller* body = struck ? struck->gameObject().GetComponent<RagdollContoller>() : nullptr;
    if (body)
        Attach(bone, *body);
    else
        Attach(bone);
}

void Axe::Tilt(Engine::GameObject* model, const Engine::Quaternion& rest) {
    if (!model) return;
    // With the default range of 20 the angle lies between -20 and 20 degrees. It is applied to the
    // rest rotation, so tilts of a reused axe do not add up.
    const float angle = world().random().Range(-randomAngleRange_, randomAngleRange_);
    model->transform().SetLocalRotation(rest * Engine::Quaternion::Euler(0.0f, 0.0f, angle));
}

// Both Attach overloads call this before stuck_ takes the axe, so the pose handed over is the
// cleared one.
void Axe::PrepareToStick() {
    StopSpin(true);
    transform().SetRotation(Engine::Quaternion::identity());
    Show(axeModel(), false);
    Show(attachedAxe(), true);
    Tilt(attachedAxe(), attachedAxeRest_);
}

void Axe::Attach(Engine::Transform& target) {
    PrepareToStick();
    stuck_.Attach(transform(), target);
}

void Axe::Attach(Engine::Transform& target, RagdollContoller& ragdoll) {
    PrepareToStick();
    stuck_.AttachThroughRagdoll(transform(), target, ragdoll);
}

// Following is separate from MoveThroughPath, so a stuck axe keeps up with its holder after its
// flight is over.
void Axe::LateUpdate() {
    Follow();
}

void Axe::Follow() {
    // What it stuck in may be gone, so the axe goes too, or hidden.
    if (AfterFollowing(stuck_.Place(transform()))) stuck_.Clear();
}

bool Axe::OnReturnToPool() {
    // A bounce gave it a body of its own; a reissued axe flies on its path again.
    if (auto* body = gameObject().GetComponent<Engine::Rigidbody>()) Engine::Destroy(body);
    StopSpin(false);
    Engine::StopAllCoroutines(*this);
    stuck_.Clear();
    // Left as they were, the path time and position of the last throw would carry over into the
    // next one.
    pathTime_ = 0.0f;
    targetPosition_ = Engine::Vector3::zero();
    PutModelsAway();
    return true;
}

void Axe::OnDisable() {
    // Put away while stuck in a ragdoll: it no longer follows the switch to physics.
    stuck_.StopFollowingRagdoll();
}

// The call at the end goes straight to Projectile, so the listening and the spin are ended here
// first.
void Axe::OnDestroy() {
    stuck_.StopListening();
    StopSpin(false);
    Projectile::OnDestroy();
}

}  // namespace Bowfolk
