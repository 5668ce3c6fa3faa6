#include "battle/units/projectiles/ball.h"

#include <optional>

#include "battle/units/projectiles/flight_step.h"

#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "battle/units/i_damagable.h"
#include "battle/units/projectiles/arrow_settings.h"
#include "battle/units/projectiles/projectile_path.h"
#include "battle/units/unit.h"
#include "collection/contracts/i_projectile_trail.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/routines/routine_waits.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "framework/services/sound_manager.h"
#include "framework/services/taptic_manager.h"

namespace Bowfolk {

namespace {

void Show(Engine::GameObject* model, bool visible) {
    if (model) model->SetActive(visible);
}

// Facing along a direction; straight up or down keeps world z as the up reference.
Engine::Quaternion Facing(const Engine::Vector3& direction) {
    const Engine::Vector3 d = Flight::UnitOrZero(direction);
    if (std::fabs(Engine::Vector3::Dot(d, Engine::Vector3::up())) > 0.9999f)
        return Engine::Quaternion::LookRotation(d, Engine::Vector3(0, 0, 1));
    return Engine::Quaternion::LookRotation(d);
}

}  // namespace

void Ball::Visit(Engine::FieldVisitor& v) {
    Projectile::Visit(v);
    v.Field("meshRenderer", meshRenderer_);
    v.Field("projectileModel", projectileModel_);
    v.Field("rotationSpeed", rotationSpeed_);
    v.Field("preparingProjectile", preparingProjectile_);
    v.Field("attachedProjectile", attachedProjectile_);
    v.Field("hitGroundProjectile", hitGroundProjectile_);
    v.Field("bounceSpeed", bounceSpeed);
    v.Field("bounceUpwardBoost", bounceUpwardBoost);
    v.Field("bounceSurfaceOffset", bounceSurfaceOffset);
    v.Field("fakeBounceDuration", fakeBounceDuration);
    v.Field("fakeBounceGravity", fakeBounceGravity);
    v.Field("fakeBounceSpinSpeed", fakeBounceSpinSpeed);
    // Object references are filled once the whole template is built, so they are checked on wake.
    if (v.IsReading()) {
        partsFound_ = false;
        readFromData_ = true;
    }
}

void Ball::SetModels(Engine::GameObject* flying, Engine::GameObject* inHand, Engine::GameObject* stuck,
                     Engine::GameObject* inSurface) {
    projectileModel_ = flying;
    preparingProjectile_ = inHand;
    attachedProjectile_ = stuck;
    hitGroundProjectile_ = inSurface;
    FindParts();
}

void Ball::Awake() {
    FindParts();
    if (readFromData_ &&
        (!projectileModel_ || !preparingProjectile_ || !attachedProjectile_ || !hitGroundProjectile_))
        Engine::Log::Error("[Ball] '{}' lacks one of its four models; it flies without them",
                           gameObject().name());
    targetPosition_ = transform().position();
}

void Ball::FindParts() {
    partsFound_ = true;
    trail_ = ProjectileTrails::FindOrCreateInChildren(gameObject());
    trailComponent_ = dynamic_cast<Engine::Component*>(trail_);
    if (!meshRenderer_) meshRenderer_ = gameObject().GetComponentInChildren<Engine::MeshRenderer>(true);
    if (Engine::GameObject* model = projectileModel_.Get()) modelRest_ = model->transform().localRotation();
}

IProjectileTrail* Ball::trail() const {
    return trailComponent_ ? trail_ : nullptr;
}

float Ball::ArrowLenght() const {
    return settings().arrowLength;
}

void Ball::SetTeam(int32_t team) {
    team_ = team;
    if (!partsFound_) FindParts();
    Flight::ApplyTeamMaterial(meshRenderer_.Get(), settings(), team);
}

void Ball::OnGetFromPool(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    Projectile::OnGetFromPool(position, rotation);
    targetPosition_ = position;
    pathTime_ = 0.0f;
    if (IProjectileTrail* t = trail()) t->ResetHidden();
}

void Ball::StartSpin() {
    Engine::GameObject* model = projectileModel_.Get();
    if (!model || !(rotationSpeed_ > 0.0f) || !std::isfinite(rotationSpeed_)) return;
    rotationTween_ = Flight::EndlessSpin(model->transform(), rotationSpeed_);
}

void Ball::StopSpin(bool complete) {
    if (rotationTween_.IsActive()) rotationTween_.Kill(complete);
    rotationTween_ = Engine::Tween();
}

void Ball::StopFakeBounce() {
    Engine::StopCoroutine(hop_);
    hop_ = Engine::Coroutine();
}

void Ball::MoveThroughPath(const ProjectilePath& path, float dt, float flightTime) {
    if (!partsFound_) FindParts();
    IProjectileTrail* t = trail();
    if (!rotationTween_.IsActive()) {
        Show(preparingProjectile_.Get(), false);
        Show(projectileModel_.Get(), true);
        if (t) t->EnsureVisible();
        StartSpin();
    }
    const std::optional<Flight::Step> frame =
        Flight::Advance(path, pathTime_, targetPosition_, dt, kMaxStepSpeed);
    if (!frame) return;
    const Engine::Vector3& step = frame->move;
    targetPosition_ = frame->to;
    Flight::Place(transform(), *frame, Facing);
    if (t) t->UpdateFlightProgress(pathTime_, flightTime);

    const Engine::Vector3 u = frame->direction;
    if (u == Engine::Vector3::zero()) return;
    const ArrowSettings& s = settings();
    const float length = s.arrowLength;
    auto& physics = world().GetOrCreateSystem<Engine::PhysicsWorld>();
    const int count =
        physics.RaycastNonAlloc(frame->RayOrigin(length), u, std::span<Engine::RaycastHit>(targetsHits_),
                                frame->RayReach(length), s.hitMask);
    if (count <= 0) return;
    const Engine::RaycastHit hit = targetsHits_[0];
    Engine::Collider* collider = hit.collider;
    if (!collider) return;
    Engine::GameObject& struck = collider->gameObject();
    const int layer = struck.layer();
    const Engine::Ref<Engine::Transform> struckTransform(&collider->transform());
    const Engine::Ref<Engine::Collider> struckCollider(collider);
    Unit* struckUnit = nullptr;
    std::vector<std::pair<IDamagable*, Engine::Ref<Engine::Component>>> parts;
    for (IDamagable* part : struck.GetComponentsInChildren<IDamagable>(false))
        parts.emplace_back(part, Engine::Ref<Engine::Component>(dynamic_cast<Engine::Component*>(part)));
    for (auto& [part, ref] : parts) {
        if (!ref) continue;
        DamageInfo info;
        info.damage = Damage();
        info.transform = struckTransform;
        info.force = transform().forward() * s.hitForce;
        info.point = hit.point;
        part->Damage(info);
        if (!struckCollider) break;
        if (Unit* unit = struck.GetComponentInParent<Unit>(true)) {
            struckUnit = unit;
            Flight::PlaySoundAt(world(), s.hitUnitSFX, transform().position());
        }
    }
    Bounce(step, hit, struckUnit);
    if (t) t->Hide();
    if (auto* taptic = Thornvale::Taptic::TapticManager::Instance(world()))
        taptic->Play(struckUnit ? s.hitUnitTaptics : s.hitTaptics);
    SendHitEvent({hit.point, struckUnit, layer});
}

void Ball::Bounce(const Engine::Vector3& diff, const Engine::RaycastHit& hit, Unit* unit) {
    StopSpin(true);
    if (!unit) Flight::PlaySoundAt(world(), settings().hitGroundSFX, transform().position());
    Show(preparingProjectile_.Get(), false);
    Show(attachedProjectile_.Get(), false);
    Show(hitGroundProjectile_.Get(), false);
    Show(projectileModel_.Get(), true);
    Engine::Vector3 d = Flight::UnitOrZero(diff);
    if (diff.sqrMagnitude() <= 0.0f) d = transform().forward();
    const Engine::Vector3 n = hit.normal;
    Engine::Vector3 r = Flight::UnitOrZero(d - n * (2.0f * Engine::Vector3::Dot(d, n)));
    r = Flight::UnitOrZero(r + Engine::Vector3::up() * bounceUpwardBoost);
    targetPosition_ = hit.point + n * bounceSurfaceOffset;
    transform().SetPosition(targetPosition_);
    if (r != Engine::Vector3::zero()) transform().SetRotation(Facing(r));
    StopFakeBounce();
    // The hop needs a running host; a ball put away in the same step simply rests.
    if (gameObject().activeInHierarchy()) hop_ = Engine::StartCoroutine(*this, Hop(d, n, r * bounceSpeed));
}

Engine::Routine Ball::Hop(Engine::Vector3 direction, Engine::Vector3 normal, Engine::Vector3 velocity) {
    Engine::Vector3 axis = Engine::Vector3::Cross(direction, normal);
    if (axis.sqrMagnitude() <= std::numeric_limits<float>::min()) axis = Engine::Vector3(1, 0, 0);
    hopAxis_ = Flight::UnitOrZero(axis);
    hopVelocity_ = velocity;
    float elapsed = 0.0f;
    while (elapsed < fakeBounceDuration) {
        const float delta = world().time().deltaTime();
        elapsed += delta;
        hopVelocity_.y -= fakeBounceGravity * delta;
        targetPosition_ = targetPosition_ + hopVelocity_ * delta;
        transform().SetPosition(targetPosition_);
        if (hopVelocity_.sqrMagnitude() > std::numeric_limits<float>::min())
            transform().SetRotation(Facing(hopVelocity_));
        if (Engine::GameObject* model = projectileModel_.Get()) {
            Engine::Transform& m = model->transform();
            m.SetRotation(Engine::Quaternion::AngleAxis(delta * fakeBounceSpinSpeed, hopAxis_) *
                          m.rotation());
        }
        co_await Engine::NextFrame{};
    }
    hop_ = Engine::Coroutine();
}

bool Ball::OnReturnToPool() {
    StopSpin(false);
    StopFakeBounce();
    pathTime_ = 0.0f;
    targetPosition_ = Engine::Vector3::zero();
    Show(preparingProjectile_.Get(), true);
    Show(projectileModel_.Get(), false);
    Show(attachedProjectile_.Get(), false);
    Show(hitGroundProjectile_.Get(), false);
    if (Engine::GameObject* model = projectileModel_.Get()) model->transform().SetLocalRotation(modelRest_);
    if (IProjectileTrail* t = trail()) t->ResetHidden();
    return true;
}

void Ball::OnDestroy() {
    StopSpin(false);
    StopFakeBounce();
    Projectile::OnDestroy();
}

}  // namespace Bowfolk
