/*
 * Holds the steps that kinds of thrown projectile combine into a flight and a strike. Fly moves
 * the projectile and returns the step, LookAhead casts a ray along such a step, and for a hit
 * StrikeDamage fills the damage that HurtParts deals out before EndStrike closes the strike.
 * pathTime_ and targetPosition_ carry the flight from frame to frame, and OnGetFromPool must reset
 * them before the next one. Parts and surface rules are looked up once and kept until something
 * calls for a new lookup.
 */
#include "battle/units/projectiles/thrown_projectile.h"

#include <utility>

#include "battle/units/i_damagable.h"
#include "battle/units/projectiles/arrow_settings.h"
#include "battle/units/projectiles/projectile_path.h"
#include "collection/contracts/i_projectile_trail.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/serialization/field_visitor.h"
#include "framework/services/taptic_manager.h"

namespace Bowfolk {

void ThrownProjectile::Visit(Engine::FieldVisitor& v) {
    Projectile::Visit(v);
    v.Field("meshRenderer", meshRenderer_);
}

void ThrownProjectile::Awake() {
    FindParts();
    targetPosition_ = transform().position();
}

void ThrownProjectile::FindParts() {
    // Set whether or not anything is found, so EnsureParts does not repeat a fruitless search.
    partsFound_ = true;
    trail_ = ProjectileTrails::FindOrCreateInChildren(gameObject());
    // trail_ is a plain pointer and cannot tell when its object is destroyed. This weak reference
    // to the same object can, and trail() returns null once it is empty.
    trailComponent_ = dynamic_cast<Engine::Component*>(trail_);
    // A mesh named in the data or found earlier is kept.
    if (!meshRenderer_) meshRenderer_ = gameObject().GetComponentInChildren<Engine::MeshRenderer>(true);
    EnsureInteractions();
}

void ThrownProjectile::EnsureInteractions() const {
    // The address of the settings is the key: the rules are rebuilt when a different settings
    // object is in use, not when the same one is edited.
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

IProjectileTrail* ThrownProjectile::trail() const {
    return trailComponent_ ? trail_ : nullptr;
}

float ThrownProjectile::ArrowLenght() const {
    return settings().arrowLength;
}

ArrowInteractions ThrownProjectile::InteractionFor(const Engine::PhysicsMaterial* material) const {
    if (!material) return ArrowInteractions::Pierce;
    EnsureInteractions();
    auto it = interactionsDict_.find(material);
    return it == interactionsDict_.end() ? ArrowInteractions::Pierce : it->second;
}

void ThrownProjectile::SetTeam(int32_t team) {
    team_ = team;
    // The material goes on the mesh, so the parts must be known even if the team is set before
    // Awake.
    EnsureParts();
    Flight::ApplyTeamMaterial(meshRenderer_.Get(), settings(), team);
}

void ThrownProjectile::OnGetFromPool(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    Projectile::OnGetFromPool(position, rotation);
    // The next step starts from here; with the old value it would start where the last flight
    // ended.
    targetPosition_ = position;
    pathTime_ = 0.0f;
    OnReissued();
    if (IProjectileTrail* t = trail()) t->ResetHidden();
}

std::optional<Flight::Step> ThrownProjectile::Fly(const ProjectilePath& path, float dt, float flightTime,
                                                  Engine::Quaternion (*facing)(const Engine::Vector3&)) {
    // At 55 units per path second, a step of 0.02 seconds covers at most 1.1 units. Without a
    // step, neither targetPosition_ nor the transform is changed.
    std::optional<Flight::Step> frame = Flight::Advance(path, pathTime_, targetPosition_, dt, kMaxStepSpeed);
    if (!frame) return frame;
    targetPosition_ = frame->to;
    Flight::Place(transform(), *frame, facing);
    if (IProjectileTrail* t = trail()) t->UpdateFlightProgress(pathTime_, flightTime);
    return frame;
}

std::span<const Engine::RaycastHit> ThrownProjectile::LookAhead(const Flight::Step& step) {
    const float length = settings().arrowLength;
    auto& physics = world().GetOrCreateSystem<Engine::PhysicsWorld>();
    // The buffer has room for three hits, so no more are reported in one step. The returned span
    // views that buffer, and the next LookAhead overwrites it.
    const int count = physics.RaycastNonAlloc(step.RayOrigin(length), step.direction,
                                              std::span<Engine::RaycastHit>(targetsHits_),
                                              step.RayReach(length), settings().hitMask);
    return std::span<const Engine::RaycastHit>(targetsHits_)
        .first(count > 0 ? static_cast<size_t>(count) : 0);
}

DamageInfo ThrownProjectile::StrikeDamage(const Engine::RaycastHit& hit,
                                          const Engine::Ref<Engine::Transform>& struck) const {
    DamageInfo info;
    info.damage = Damage();
    info.transform = struck;
    // The push follows the way the projectile faces now, so take the damage before turning it.
    info.force = transform().forward() * settings().hitForce;
    info.point = hit.point;
    return info;
}

// If the second of three parts takes the collider away when hurt, the first two have been damaged,
// afterEach has run once, the third is left alone and the result is false. afterEach must hold a
// callable, since calling an empty std::function throws.
bool ThrownProjectile::HurtParts(Engine::Collider& collider, const DamageInfo& info,
                                 const std::function<void()>& afterEach) {
    Engine::GameObject& struck = collider.gameObject();
    std::vector<std::pair<IDamagable*, Engine::Ref<Engine::Component>>> parts;
    for (IDamagable* part : struck.GetComponentsInChildren<IDamagable>(false))
        parts.emplace_back(part, Engine::Ref<Engine::Component>(dynamic_cast<Engine::Component*>(part)));
    const Engine::Ref<Engine::Collider> struckCollider(&collider);
    for (auto& [part, ref] : parts) {
        // Skips a part destroyed by an earlier one's damage, and one that is no Component and so
        // cannot be tracked.
        if (!ref) continue;
        part->Damage(info);
        if (!struckCollider) return false;
        afterEach();
    }
    return static_cast<bool>(struckCollider);
}

void ThrownProjectile::TumbleOff(const Engine::Vector3& step, const Engine::RaycastHit& hit) {
    auto* body = gameObject().GetComponent<Engine::Rigidbody>();
    if (!body) body = gameObject().AddComponent<Engine::Rigidbody>();
    body->SetMaxAngularVelocity(360.0f);
    const Engine::Vector3 d = Flight::UnitOrZero(step);
    const float range = settings().torqueRange;
    // The torque axis is square to both the move and the surface normal, so a head-on hit gives no
    // spin. The random factor sets both its strength and its direction.
    Engine::Vector3 torque = transform().InverseTransformDirection(Engine::Vector3::Cross(d, hit.normal)) *
                             world().random().Range(-range, range);
    // In local space z is the projectile's forward axis, so it tumbles without rolling along its
    // length.
    torque.z = 0.0f;
    body->AddRelativeTorque(torque, Engine::ForceMode::VelocityChange);
    body->AddForce(hit.normal * -5.0f, Engine::ForceMode::VelocityChange);
}

void ThrownProjectile::EndStrike(const Engine::RaycastHit& hit, Unit* struckUnit, int layer) {
    if (IProjectileTrail* t = trail()) t->Hide();
    if (auto* taptic = Bowfolk::TapticManager::Instance(world()))
        taptic->Play(struckUnit ? settings().hitUnitTaptics : settings().hitTaptics);
    // Sent last, because a listener may end the projectile, as SnowballExplosion does.
    SendHitEvent({hit.point, struckUnit, layer});
}

bool ThrownProjectile::AfterFollowing(StuckAttachment::Follow follow) {
    switch (follow) {
        case StuckAttachment::Follow::HolderGone:
            Engine::Destroy(&gameObject());
            return true;
        case StuckAttachment::Follow::HolderHidden:
            // The result is false here too, so false does not mean that the projectile is still
            // active.
            gameObject().SetActive(false);
            return false;
        case StuckAttachment::Follow::Loose:
        case StuckAttachment::Follow::Held:
            return false;
    }
    return false;
}

}  // namespace Bowfolk
