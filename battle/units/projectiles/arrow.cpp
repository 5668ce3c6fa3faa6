/*
 * Flies an arrow step by step, resolves what it strikes and keeps it stuck there. MoveThroughPath
 * finds a hit and hands it to OnStrike, which deals the damage, chooses an interaction and ends
 * the strike. Piercing continues in two coroutines: PierceRoutine settles position and attachment
 * after the next fixed update, while WiggleRoutine writes a fading rotation. Their results meet in
 * LateUpdate, which places the arrow from stuck_ and wiggleRotation_. Arrows are pooled, so
 * OnReturnToPool clears what one flight left behind before the next begins.
 */
#include "battle/units/projectiles/arrow.h"

#include <cmath>
#include <optional>
#include <span>

#include "battle/units/i_damagable.h"
#include "battle/units/projectiles/arrow_settings.h"
#include "battle/units/projectiles/flight_step.h"
#include "battle/units/projectiles/projectile_path.h"
#include "battle/units/ragdoll_contoller.h"
#include "battle/units/unit.h"
#include "collection/contracts/i_projectile_trail.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/routine_waits.h"
#include "engine/serialization/field_visitor.h"
#include "framework/services/sound_manager.h"

namespace Bowfolk {

void Arrow::Awake() {
    ThrownProjectile::Awake();
    // Remembered so that OnReturnToPool can put the first child back where the template had it.
    if (transform().childCount() > 0) childOriginalLocalPosition_ = transform().GetChild(0)->localPosition();
}

Unit* Arrow::GuaranteedTarget() const {
    return guaranteedTarget_.Get();
}

void Arrow::SetGuaranteedTarget(Unit* unit) {
    guaranteedTarget_ = unit;
}

RagdollContoller* Arrow::attachedRagdoll() const {
    return stuck_.ragdoll();
}

void Arrow::SetDoubledMaterial() {
    EnsureParts();
    if (Engine::MeshRenderer* mesh = meshRenderer_.Get())
        if (settings().playerDoubledMaterial) mesh->SetSharedMaterial(settings().playerDoubledMaterial);
}

void Arrow::OnReissued() {
    guaranteedTarget_ = nullptr;
    // Identity rather than all-zero components: an unset wiggle must never collapse a rotation.
    wiggleRotation_ = Engine::Quaternion::identity();
    if (Engine::MeshRenderer* mesh = meshRenderer_.Get()) {
        mesh->SetEnabled(true);
        mesh->gameObject().SetActive(true);
    }
}

void Arrow::DropAttachment() {
    stuck_.Clear();
    wiggleRotation_ = Engine::Quaternion::identity();
}

bool Arrow::OnReturnToPool() {
    // A bounced arrow carries a body of its own; the pool destroys it instead.
    if (gameObject().GetComponent<Engine::Rigidbody>()) return false;
    // Coroutines stop before the state is cleared: a wiggle still running would write
    // wiggleRotation_ again, and a pending pierce could attach the pooled arrow to its old target.
    Engine::StopAllCoroutines(*this);
    DropAttachment();
    // A reissued arrow must not hear the old target's death.
    damageReserved_.Disconnect();
    pathTime_ = 0.0f;
    guaranteedTarget_ = nullptr;
    targetPosition_ = Engine::Vector3::zero();
    if (transform().childCount() > 0) transform().GetChild(0)->SetLocalPosition(childOriginalLocalPosition_);
    if (IProjectileTrail* t = trail()) t->ResetVisible();
    if (Engine::MeshRenderer* mesh = meshRenderer_.Get()) {
        mesh->SetEnabled(true);
        mesh->gameObject().SetActive(true);
    }
    return true;
}

void Arrow::MoveThroughPath(const ProjectilePath& path, float dt, float flightTime) {
    EnsureParts();
    IProjectileTrail* t = trail();
    if (t && !t->IsVisible()) t->EnsureVisible();
    // No step, or a step without direction, gives no ray to cast, so the strike test is skipped
    // for this call.
    const std::optional<Flight::Step> frame = Fly(path, dt, flightTime, Flight::AlongMove);
    if (!frame || frame->direction == Engine::Vector3::zero()) return;

    // A guaranteed unit that is gone or has no capsule drops the shot back to the ordinary
    // look-ahead below.
    if (Unit* guaranteed = guaranteedTarget_.Get(); guaranteed && guaranteed->capsule()) {
        // A guaranteed shot passes through everything but its unit.
        const float length = settings().arrowLength;
        Engine::RaycastHit hit;
        // The ray is tested against this one capsule instead of the whole physics world, which is
        // why nothing in between can stop the arrow.
        if (guaranteed->capsule()->Raycast(frame->RayOrigin(length), frame->direction, hit,
                                           frame->RayReach(length)))
            OnStrike(hit, frame->from, frame->move);
        return;
    }
    const std::span<const Engine::RaycastHit> hits = LookAhead(*frame);
    if (hits.empty()) return;
    size_t nearest = 0;
    // The hits are not taken to be sorted. With distances 2.0, 0.7 and 1.1 the scan ends at index
    // 1; on a tie the earlier entry stays.
    for (size_t i = 1; i < hits.size(); ++i)
        if (hits[i].distance < hits[nearest].distance) nearest = i;
    // Copied out of the span, so the strike keeps its own values whatever later happens to the
    // buffer behind it.
    const Engine::RaycastHit hit = hits[nearest];
    OnStrike(hit, frame->from, frame->move);
}

void Arrow::OnStrike(const Engine::RaycastHit& hit, const Engine::Vector3& prev,
                     const Engine::Vector3& step) {
    Engine::Collider* collider = hit.collider;
    if (!collider) return;
    const ArrowSettings& s = settings();
    const float length = s.arrowLength;
    // The sink is negative, between half and one arrow length. Later code subtracts forward times
    // sink, which moves the arrow forward: with arrowLength 1 and sink -0.75 it ends 0.75 beyond
    // the hit point. The random share keeps arrows in one surface from all sitting equally deep.
    Strike strike{prev, step, hit.point, world().random().Range(-0.5f * length, -length),
                  &collider->transform()};
    float cone = 20.0f;
    Unit* struckUnit = nullptr;
    Engine::GameObject& struck = collider->gameObject();
    // Read before any damage is dealt, so EndStrike reports the layer the object had at the moment
    // of impact.
    const int layer = struck.layer();

    DamageInfo info = StrikeDamage(hit, strike.transform);
    info.team = Team();
    // The callback fills struckUnit and widens the wiggle cone from 20 to 45 for units. It also
    // switches on the ragdoll's colliders, which the ray in TryStick may need to find a bone.
    const bool colliderStays = HurtParts(*collider, info, [&] {
        struckUnit = struck.GetComponentInParent<Unit>(true);
        if (struckUnit) {
            Flight::PlaySoundAt(world(), s.hitUnitSFX, transform().position());
            cone = 45.0f;
        }
        if (RagdollContoller* ragdoll = struck.GetComponentInParent<RagdollContoller>(true))
            ragdoll->EnableColliders(true);
    });

    // The surface material is asked only while the collider stays after the damage; otherwise the
    // arrow pierces without attaching to the struck object.
    const ArrowInteractions interaction =
        colliderStays ? InteractionFor(collider->sharedMaterial().get()) : ArrowInteractions::Pierce;
    switch (interaction) {
        case ArrowInteractions::Pierce:
            Pierce(strike, cone, false);
            break;
        case ArrowInteractions::Bounce:
            TumbleOff(step, hit);
            break;
        case ArrowInteractions::PierceAndAttach:
            Pierce(strike, cone, true);
            break;
        case ArrowInteractions::Destroy:
            Engine::Destroy(&gameObject());
            break;
        case ArrowInteractions::Unit:
            break;
    }

    // Arrows shatter on frozen units (the end of the frame takes them, after the strike is reported).
    if (struckUnit && struckUnit->FreezeMoves() >= 1) Engine::Destroy(&gameObject());
    EndStrike(hit, struckUnit, layer);
}

void Arrow::Pierce(const Strike& strike, float cone, bool stick) {
    // An inactive object is left without coroutines, so neither the attachment nor the wiggle
    // starts.
    if (!gameObject().activeInHierarchy()) return;
    Engine::StartCoroutine(*this, PierceRoutine(strike, stick));
    Engine::StartCoroutine(*this, WiggleRoutine(cone));
}

// The strike is taken by value because the routine outlives OnStrike, whose local it was; a
// reference would dangle after the first wait.
Engine::Routine Arrow::PierceRoutine(Strike strike, bool stick) {
    co_await Engine::WaitForFixedUpdate{};
    // A defence or ragdoll on the flight line takes precedence. The routine then ends here,
    // without the ground sound or the death subscription.
    if (TryStick(strike)) co_return;
    Engine::Transform* struck = strike.transform.Get();
    if (!struck || (settings().destroyHit && struck->gameObject().GetComponentInParent<Unit>(true))) {
        Engine::Destroy(&gameObject());
        co_return;
    }
    Flight::PlaySoundAt(world(), settings().hitGroundSFX, transform().position());
    if (stick) {
        stuck_.Attach(transform(), *struck);
        if (auto* damagable = struck->gameObject().GetComponent<IDamagable>()) {
            // The arrow holds the connection; the damageable is reached weakly, as it may be gone
            // when it dies.
            const Engine::Ref<Engine::Component> owner(dynamic_cast<Engine::Component*>(damagable));
            damageReserved_ = damagable->OnDamageReserved().Subscribe(
                [this, owner, damagable, strike](const DamageReserved&) {
                    // Reserved damage that leaves health above zero changes nothing. On death the
                    // stored strike is cast again along the original flight line, so the arrow can
                    // pass from the damageable to a ragdoll bone found there.
                    if (!owner || damagable->Health() > 0.0f) return;
                    TryStick(strike);
                });
        }
    }
    transform().SetPosition(strike.point - transform().forward() * strike.sink);
}

// Casts along the stored step, first for defences and then for ragdolls, and attaches to what it
// finds. Returns false with the arrow unmoved when the step has no direction or neither mask gives
// a usable hit.
bool Arrow::TryStick(const Strike& strike) {
    const float length = strike.step.magnitude();
    const Engine::Vector3 u = Flight::UnitOrZero(strike.step);
    if (u == Engine::Vector3::zero()) return false;
    // The ray starts one unit before the step and ends one unit after it. A step of length 3 gives
    // a reach of 5, so a surface slightly behind the start or past the end is still found.
    const Engine::Vector3 origin = strike.prev - u;
    const float reach = length + 2.0f;
    auto& physics = world().GetOrCreateSystem<Engine::PhysicsWorld>();
    const ArrowSettings& s = settings();
    if (physics.RaycastNonAlloc(origin, u, std::span<Engine::RaycastHit>(defenceHits_), reach,
                                s.defenceMask) > 0) {
        const Engine::RaycastHit& h = defenceHits_[0];
        Engine::Transform* target = h.transform();
        if (!target) return false;
        transform().SetPosition(h.point - transform().forward() * strike.sink);
        transform().SetParent(target, true);
        stuck_.Attach(transform(), *target);
        return true;
    }
    if (physics.RaycastNonAlloc(origin, u, std::span<Engine::RaycastHit>(ragdollHits_), reach,
                                s.ragdollMask) <= 0)
        return false;
    const Engine::RaycastHit& h = ragdollHits_[0];
    Engine::Transform* bone = h.transform();
    if (!bone) return false;
    transform().SetPosition(h.point - transform().forward() * strike.sink);
    // The struck object may be gone by now, above all when called at its death. Without it or its
    // ragdoll controller the arrow simply follows the bone.
    Engine::Transform* struck = strike.transform.Get();
    RagdollContoller* ragdoll = struck ? struck->gameObject().GetComponent<RagdollContoller>() : nullptr;
    if (ragdoll)
        stuck_.AttachThroughRagdoll(transform(), *bone, *ragdoll);
    else
        stuck_.Attach(transform(), *bone);
    return true;
}

void Arrow::LateUpdate() {
    Follow();
}

void Arrow::Follow() {
    // What it stuck in may be gone (the arrow goes too) or hidden.
    AfterFollowing(stuck_.Place(transform(), wiggleRotation_));
}

// Turns the arrow once to a random tilt within the cone, then shakes it around that direction
// while the swing fades out over kDuration.
Engine::Routine Arrow::WiggleRoutine(float cone) {
    Engine::Random& random = world().random();
    const float tiltX = random.Range(-cone, cone);
    const float tiltZ = random.Range(-cone, cone);
    const Engine::Vector3 initial = Engine::Quaternion::Euler(tiltX, 0.0f, tiltZ) * transform().forward();
    const Engine::Quaternion look = Engine::Quaternion::LookRotation(initial);
    // A random start in the noise makes arrows that strike together shake differently.
    const float offset = random.Range(0.0f, 100.0f);
    constexpr float kSpeed = 5.0f, kAmplitude = 50.0f, kDuration = 0.4f;
    float t = 0.0f;
    while (t < 1.0f) {
        // Progress is scaled by frame time, so the length does not depend on the frame rate: at
        // 0.02 per frame t grows by 0.05 and the loop takes about 20 passes.
        t += world().time().deltaTime() / kDuration;
        const float s = offset + kSpeed * t;
        const float a = Engine::Mathf::PerlinNoise(s, s + 2.0f);
        const float b = Engine::Mathf::PerlinNoise(s + 2.0f, s + 3.0f);
        // Noise between 0 and 1 is mapped to -1 to 1, scaled by the amplitude and faded. With t =
        // 0.5 and a = 0.75 the first angle is 0.5 * 0.25 * 2 * 50 = 12.5.
        wiggleRotation_ = Engine::Quaternion::Euler((1.0f - t) * (a - 0.5f) * 2.0f * kAmplitude, 0.0f,
                                                    (1.0f - t) * kAmplitude * (b - 0.5f) * 2.0f);
        transform().SetRotation(wiggleRotation_ * look);
        co_await Engine::WaitForEndOfFrame{};
    }
}

void Arrow::OnDisable() {
    // Deactivated while stuck in a ragdoll: it no longer follows the switch.
    stuck_.StopFollowingRagdoll();
}

void Arrow::OnDestroy() {
    // The subscribed callback captures this arrow by raw pointer, so it must be cut before the
    // object goes.
    damageReserved_.Disconnect();
    stuck_.StopListening();
    Projectile::OnDestroy();
}

}  // namespace Bowfolk
