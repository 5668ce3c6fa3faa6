#include "battle/units/projectiles/arrow.h"

#include <optional>

#include "battle/units/projectiles/flight_step.h"

#include <cmath>
#include <span>

#include "battle/units/i_damagable.h"
#include "battle/units/projectiles/arrow_settings.h"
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
#include "framework/services/taptic_manager.h"

namespace Bowfolk {

void Arrow::Visit(Engine::FieldVisitor& v) {
    Projectile::Visit(v);
    v.Field("meshRenderer", meshRenderer_);
}

void Arrow::Awake() {
    FindParts();
    targetPosition_ = transform().position();
    if (transform().childCount() > 0) childOriginalLocalPosition_ = transform().GetChild(0)->localPosition();
}

void Arrow::FindParts() {
    partsFound_ = true;
    trail_ = ProjectileTrails::FindOrCreateInChildren(gameObject());
    trailComponent_ = dynamic_cast<Engine::Component*>(trail_);
    if (!meshRenderer_) meshRenderer_ = gameObject().GetComponentInChildren<Engine::MeshRenderer>(true);
    EnsureInteractions();
}

void Arrow::EnsureInteractions() const {
    if (interactionsFor_ == &settings()) return;
    interactionsFor_ = &settings();
    interactionsDict_.clear();
    interactionMaterials_.clear();
    // The settings keep the first rule of each material.
    for (const ArrowInteractionSetting& rule : settings().interactions) {
        if (!rule.material || interactionsDict_.count(rule.material.get())) continue;
        interactionsDict_.emplace(rule.material.get(), rule.arrowInteractions);
        interactionMaterials_.push_back(rule.material);
    }
}

IProjectileTrail* Arrow::trail() const {
    return trailComponent_ ? trail_ : nullptr;
}

float Arrow::ArrowLenght() const {
    return settings().arrowLength;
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

ArrowInteractions Arrow::InteractionFor(const Engine::PhysicsMaterial* material) const {
    if (!material) return ArrowInteractions::Pierce;
    EnsureInteractions();
    auto it = interactionsDict_.find(material);
    return it == interactionsDict_.end() ? ArrowInteractions::Pierce : it->second;
}

void Arrow::SetTeam(int32_t team) {
    team_ = team;
    if (!partsFound_) FindParts();
    Flight::ApplyTeamMaterial(meshRenderer_.Get(), settings(), team);
}

void Arrow::SetDoubledMaterial() {
    if (!partsFound_) FindParts();
    if (Engine::MeshRenderer* mesh = meshRenderer_.Get())
        if (settings().playerDoubledMaterial) mesh->SetSharedMaterial(settings().playerDoubledMaterial);
}

void Arrow::OnGetFromPool(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    Projectile::OnGetFromPool(position, rotation);
    guaranteedTarget_ = nullptr;
    targetPosition_ = position;
    pathTime_ = 0.0f;
    // Identity rather than all-zero components: an unset wiggle must never collapse a rotation.
    wiggleRotation_ = Engine::Quaternion::identity();
    if (Engine::MeshRenderer* mesh = meshRenderer_.Get()) {
        mesh->SetEnabled(true);
        mesh->gameObject().SetActive(true);
    }
    if (IProjectileTrail* t = trail()) t->ResetHidden();
}

void Arrow::DropAttachment() {
    stuck_.Clear();
    wiggleRotation_ = Engine::Quaternion::identity();
}

bool Arrow::OnReturnToPool() {
    // A bounced arrow carries a body of its own; the pool destroys it instead.
    if (gameObject().GetComponent<Engine::Rigidbody>()) return false;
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
    if (!partsFound_) FindParts();
    IProjectileTrail* t = trail();
    if (t && !t->IsVisible()) t->EnsureVisible();
    const float length = settings().arrowLength;
    const std::optional<Flight::Step> frame =
        Flight::Advance(path, pathTime_, targetPosition_, dt, kMaxStepSpeed);
    if (!frame) return;
    const Engine::Vector3& prev = frame->from;
    const Engine::Vector3& step = frame->move;
    targetPosition_ = frame->to;
    Flight::Place(transform(), *frame, Flight::AlongMove);
    if (t) t->UpdateFlightProgress(pathTime_, flightTime);

    const Engine::Vector3 d = frame->direction;
    if (d == Engine::Vector3::zero()) return;
    const Engine::Vector3 origin = frame->RayOrigin(length);
    const float reach = frame->RayReach(length);

    Engine::RaycastHit hit;
    if (Unit* guaranteed = guaranteedTarget_.Get(); guaranteed && guaranteed->capsule()) {
        // A guaranteed shot passes through everything but its unit.
        if (guaranteed->capsule()->Raycast(origin, d, hit, reach)) OnStrike(hit, prev, step);
        return;
    }
    auto& physics = world().GetOrCreateSystem<Engine::PhysicsWorld>();
    const int count = physics.RaycastNonAlloc(origin, d, std::span<Engine::RaycastHit>(targetsHits_), reach,
                                              settings().hitMask);
    if (count <= 0) return;
    int nearest = 0;
    for (int i = 1; i < count; ++i)
        if (targetsHits_[i].distance < targetsHits_[nearest].distance) nearest = i;
    hit = targetsHits_[nearest];
    OnStrike(hit, prev, step);
}

void Arrow::OnStrike(const Engine::RaycastHit& hit, const Engine::Vector3& prev,
                     const Engine::Vector3& step) {
    Engine::Collider* collider = hit.collider;
    if (!collider) return;
    const ArrowSettings& s = settings();
    const float length = s.arrowLength;
    Strike strike{prev, step, hit.point, world().random().Range(-0.5f * length, -length),
                  &collider->transform()};
    float cone = 20.0f;
    Unit* struckUnit = nullptr;
    Engine::GameObject& struck = collider->gameObject();
    const int layer = struck.layer();

    // Handlers of one part may deactivate another (a frozen unit vanishes): hold them weakly.
    std::vector<std::pair<IDamagable*, Engine::Ref<Engine::Component>>> parts;
    for (IDamagable* part : struck.GetComponentsInChildren<IDamagable>(false))
        parts.emplace_back(part, Engine::Ref<Engine::Component>(dynamic_cast<Engine::Component*>(part)));
    const Engine::Ref<Engine::Collider> struckCollider(collider);
    for (auto& [part, ref] : parts) {
        if (!ref) continue;
        DamageInfo info;
        info.damage = Damage();
        info.transform = strike.transform;
        info.force = transform().forward() * s.hitForce;
        info.point = hit.point;
        info.team = Team();
        part->Damage(info);
        if (!struckCollider) break;
        struckUnit = struck.GetComponentInParent<Unit>(true);
        if (struckUnit) {
            Flight::PlaySoundAt(world(), s.hitUnitSFX, transform().position());
            cone = 45.0f;
        }
        if (RagdollContoller* ragdoll = struck.GetComponentInParent<RagdollContoller>(true))
            ragdoll->EnableColliders(true);
    }

    const ArrowInteractions interaction =
        struckCollider ? InteractionFor(collider->sharedMaterial().get()) : ArrowInteractions::Pierce;
    switch (interaction) {
        case ArrowInteractions::Pierce:
            Pierce(strike, cone, false);
            break;
        case ArrowInteractions::Bounce: {
            auto* body = gameObject().GetComponent<Engine::Rigidbody>();
            if (!body) body = gameObject().AddComponent<Engine::Rigidbody>();
            body->SetMaxAngularVelocity(360.0f);
            const Engine::Vector3 d = Flight::UnitOrZero(step);
            Engine::Vector3 torque =
                transform().InverseTransformDirection(Engine::Vector3::Cross(d, hit.normal)) *
                world().random().Range(-s.torqueRange, s.torqueRange);
            torque.z = 0.0f;
            body->AddRelativeTorque(torque, Engine::ForceMode::VelocityChange);
            body->AddForce(hit.normal * -5.0f, Engine::ForceMode::VelocityChange);
            break;
        }
        case ArrowInteractions::PierceAndAttach:
            Pierce(strike, cone, true);
            break;
        case ArrowInteractions::Destroy:
            Engine::Destroy(&gameObject());
            break;
        case ArrowInteractions::Unit:
            break;
    }

    if (IProjectileTrail* t = trail()) t->Hide();
    // Arrows shatter on frozen units.
    if (struckUnit && struckUnit->FreezeMoves() >= 1) Engine::Destroy(&gameObject());
    if (auto* taptic = Thornvale::Taptic::TapticManager::Instance(world()))
        taptic->Play(struckUnit ? s.hitUnitTaptics : s.hitTaptics);
    SendHitEvent({hit.point, struckUnit, layer});
}

void Arrow::Pierce(const Strike& strike, float cone, bool stick) {
    if (!gameObject().activeInHierarchy()) return;
    Engine::StartCoroutine(*this, PierceRoutine(strike, stick));
    Engine::StartCoroutine(*this, WiggleRoutine(cone));
}

Engine::Routine Arrow::PierceRoutine(Strike strike, bool stick) {
    co_await Engine::WaitForFixedUpdate{};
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
            // The arrow and the damageable are reached weakly: either may be gone when it dies.
            const Engine::Ref<Arrow> self(this);
            const Engine::Ref<Engine::Component> owner(dynamic_cast<Engine::Component*>(damagable));
            damageReserved_ = damagable->OnDamageReserved().Subscribe(
                [self, owner, damagable, strike](const DamageReserved&) {
                    Arrow* arrow = self.Get();
                    if (!arrow || !owner || damagable->Health() > 0.0f) return;
                    arrow->TryStick(strike);
                });
        }
    }
    transform().SetPosition(strike.point - transform().forward() * strike.sink);
}

bool Arrow::TryStick(const Strike& strike) {
    const float length = strike.step.magnitude();
    const Engine::Vector3 u = Flight::UnitOrZero(strike.step);
    if (u == Engine::Vector3::zero()) return false;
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
    switch (stuck_.Place(transform(), wiggleRotation_)) {
        case StuckAttachment::Follow::HolderGone:
            // What it stuck in is gone.
            Engine::Destroy(&gameObject());
            return;
        case StuckAttachment::Follow::HolderHidden:
            gameObject().SetActive(false);
            return;
        case StuckAttachment::Follow::Loose:
        case StuckAttachment::Follow::Held:
            return;
    }
}

Engine::Routine Arrow::WiggleRoutine(float cone) {
    Engine::Random& random = world().random();
    const float tiltX = random.Range(-cone, cone);
    const float tiltZ = random.Range(-cone, cone);
    const Engine::Vector3 initial = Engine::Quaternion::Euler(tiltX, 0.0f, tiltZ) * transform().forward();
    const Engine::Quaternion look = Engine::Quaternion::LookRotation(initial);
    const float offset = random.Range(0.0f, 100.0f);
    constexpr float kSpeed = 5.0f, kAmplitude = 50.0f, kDuration = 0.4f;
    float t = 0.0f;
    while (t < 1.0f) {
        t += world().time().deltaTime() / kDuration;
        const float s = offset + kSpeed * t;
        const float a = Engine::Mathf::PerlinNoise(s, s + 2.0f);
        const float b = Engine::Mathf::PerlinNoise(s + 2.0f, s + 3.0f);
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
    damageReserved_.Disconnect();
    stuck_.StopListening();
    Projectile::OnDestroy();
}

}  // namespace Bowfolk
