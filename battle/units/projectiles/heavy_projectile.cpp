/*
 * Flies a heavy load along its path by positioning a kinematic body, then hands it to the physics
 * simulation once a sphere cast finds something ahead. MoveThroughPath drives the flight: it
 * starts the lifetime count, moves the split copies, advances this load, may split it, and casts.
 * Contacts arrive separately from physics and report a single hit, on which the copies are
 * released. The body's kinematic flag decides who moves the load: the path while it is set,
 * physics afterwards.
 */
#include "battle/units/projectiles/heavy_projectile.h"

#include <cmath>
#include <span>

#include "battle/units/projectile_templates.h"
#include "battle/units/projectiles/arrow_settings.h"
#include "battle/units/unit.h"
#include "collection/contracts/i_projectile_trail.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;

// A vector shorter than 0.00001 becomes exactly zero, which MoveThroughPath relies on to recognise
// a load that did not move.
Engine::Vector3 UnitOrZero(const Engine::Vector3& v) {
    const float length = v.magnitude();
    return length < 0.00001f ? Engine::Vector3::zero() : v / length;
}

bool Finite(const Engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Walks up the parent chain, so the root itself and colliders on its children at any depth count
// as part of it.
bool IsPartOf(const Engine::Transform& candidate, const Engine::Transform& root) {
    for (const Engine::Transform* t = &candidate; t; t = t->parent())
        if (t == &root) return true;
    return false;
}

}  // namespace

void HeavyProjectile::Inject(Engine::Injector& injector) {
    instantiator_ = &injector.container();
}

void HeavyProjectile::Visit(Engine::FieldVisitor& v) {
    Projectile::Visit(v);
    v.Field("sphereCastRadius", sphereCastRadius);
    v.Field("rotationSpeed", rotationSpeed);
    v.Field("randomRot", randomRot);
    v.Field("offKinematicOnHit", offKinematicOnHit);
    v.Field("count", count);
    v.Field("range", range);
    v.Field("angle", angle);
    v.Field("separationTime", separationTime);
    v.Field("timeOutDelay", timeOutDelay);
    v.Field("copyTemplate", copyTemplate);
}

void HeavyProjectile::Awake() {
    body_ = gameObject().GetComponent<Engine::Rigidbody>();
    if (Engine::Rigidbody* body = body_.Get())
        body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
    meshTransform_ = transform().Find("Mesh");
    trail_ = ProjectileTrails::FindOrCreateInChildren(gameObject());
    trailComponent_ = dynamic_cast<Engine::Component*>(trail_);
    if (trail_) trail_->ResetHidden();
    if (Engine::Transform* mesh = meshTransform_.Get()) {
        Engine::Quaternion start = Engine::Quaternion::identity();
        if (randomRot) {
            const Engine::Vector3 toward = world().random().insideUnitSphere();
            // A random point almost at the centre gives no usable direction, so the mesh then
            // keeps the identity rotation.
            if (toward.magnitude() > 0.00001f) start = Engine::Quaternion::LookRotation(toward);
        }
        mesh->SetLocalRotation(start);
    }
}

void HeavyProjectile::SetLifeTurns(int32_t turns) {
    Projectile::SetLifeTurns(turns);
    gameObject().SetLayer(kLayer);
}

std::vector<HeavyProjectile*> HeavyProjectile::ControlledProjectiles() const {
    std::vector<HeavyProjectile*> copies;
    // Copies that no longer exist are skipped, so callers get usable pointers in a list of their
    // own.
    for (const auto& ref : controlledProjectiles_)
        if (HeavyProjectile* copy = ref.Get()) copies.push_back(copy);
    return copies;
}

void HeavyProjectile::PlayTimeOutRoutine() {
    timeoutStarted_ = true;
    timeoutLeft_ = timeOutDelay;
}

void HeavyProjectile::Update() {
    // Counted per frame on game time; the count ends with the load itself.
    if (!timeoutStarted_) return;
    timeoutLeft_ -= world().time().deltaTime();
    if (timeoutLeft_ > 0.0f) return;
    // Cleared before the destroy call, so a further Update cannot end the load twice.
    timeoutStarted_ = false;
    DestroyProjectile();
}

void HeavyProjectile::MoveThroughPath(const ProjectilePath& path, float dt, float flightTime) {
    if (!timeoutStarted_) PlayTimeOutRoutine();
    dropped_ = true;
    std::erase_if(controlledProjectiles_, [](const Engine::Ref<HeavyProjectile>& r) { return !r.Get(); });
    // Copies move before this load's own kinematic check, so they keep following their paths even
    // after this load has been handed to physics.
    for (HeavyProjectile* copy : ControlledProjectiles()) copy->MoveThroughPath(copy->path(), dt, flightTime);

    Engine::Rigidbody* body = body_.Get();
    if (!body || !body->isKinematic()) {
        Engine::Log::Info("[HeavyProjectile] STOP");
        return;
    }
    path_ = path;
    lastPos_ = path.Evaluate(pathTime_);
    Engine::Vector3 next = path.Evaluate(pathTime_ + dt);
    // Leaves before the path time or the body changes, so a broken path point never reaches
    // physics.
    if (!Finite(lastPos_) || !Finite(next)) return;
    // At dt 0.02 the limit is 1.1 units. A path step of 2.2 is then halved, and the path time
    // gains 0.01 instead of 0.02, so the load slows down on its path rather than falling behind
    // it.
    const float maxStep = kMaxStepSpeed * dt;
    const float step = (next - lastPos_).magnitude();
    if (step > maxStep) {
        // The path time advances only by the part of the step travelled.
        next = lastPos_ + UnitOrZero(next - lastPos_) * maxStep;
        pathTime_ += dt * maxStep / step;
    } else {
        pathTime_ += dt;
    }
    body->SetPosition(next);
    // Remembered for a copy that loses its parent and for a hit without a body; a zero dt keeps
    // the previous value.
    if (dt > 0.0f) lastVelocity_ = (next - lastPos_) / dt;
    SeparateProjectile();
    if (Engine::Transform* mesh = meshTransform_.Get())
        mesh->SetLocalEulerAngles(Engine::Vector3(0.0f, 0.0f, -rotationSpeed * pathTime_));
    const Engine::Vector3 d = UnitOrZero(body->position() - lastPos_);
    if (trail_) {
        trail_->EnsureVisible();
        trail_->UpdateFlightProgress(pathTime_, flightTime);
    }
    // Without a direction there is nothing to cast along.
    if (d == Engine::Vector3::zero()) return;

    auto& physics = world().GetOrCreateSystem<Engine::PhysicsWorld>();
    const int found = physics.SphereCastNonAlloc(body->position(), sphereCastRadius, d,
                                                 std::span<Engine::RaycastHit>(targetsHits_), kCastDistance,
                                                 settings().hitMask, Engine::QueryTriggerInteraction::Ignore);
    bool struck = false;
    // The cast starts inside the load, so hits on its own colliders are left out.
    for (int i = 0; i < found; ++i)
        if (targetsHits_[i].collider && !IsPartOf(targetsHits_[i].collider->transform(), transform()))
            struck = true;
    if (!struck) return;
    // With offKinematicOnHit unset the body stays kinematic, and the load keeps following its path
    // despite the hit ahead.
    if (offKinematicOnHit) body->SetIsKinematic(false);
    // rotationSpeed is in degrees and is converted to radians here: 180 becomes about -3.14 around
    // z.
    body->SetAngularVelocity(Engine::Vector3(0.0f, 0.0f, -rotationSpeed * kDegToRad));
    if (body->isKinematic()) return;
    body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousDynamic);
    Engine::Vector3 velocity = dt > 0.0f ? (body->position() - lastPos_) / dt : Engine::Vector3::zero();
    if (velocity.magnitude() > kMaxStepSpeed) velocity = UnitOrZero(velocity) * kMaxStepSpeed;
    body->SetVelocity(velocity);
}

void HeavyProjectile::Release(const Engine::Vector3& velocity) {
    Engine::Rigidbody* body = body_.Get();
    if (!body) return;
    // Kinematic mode goes off first, so the velocities are given to a body that physics already
    // moves.
    body->SetIsKinematic(false);
    body->SetVelocity(velocity);
    body->SetAngularVelocity(Engine::Vector3(0.0f, 0.0f, -rotationSpeed * kDegToRad));
    body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousDynamic);
}

void HeavyProjectile::SeparateProjectile() {
    // Splits once the path time passes a share of the flight: a flight time of 2 with
    // separationTime 0.4 splits after 0.8. A count below 2 leaves nothing to split off.
    if (separate_ || count < 2 || !(pathTime_ > path_.FlightTime() * separationTime)) return;
    // Set before any copy is made, so a split that fails is not tried again each frame.
    separate_ = true;
    std::vector<Engine::Ref<HeavyProjectile>> copies;
    for (int i = 0; i < count - 1; ++i) {
        // Alternates sides with growing odd factors: i = 0, 1, 2, 3 gives 1, -1, 3, -3. With range
        // 0.05 the targets shift in x by 0.05, -0.05, 0.15 and -0.15, and the launch angle spreads
        // by the same factors.
        const float h = i % 2 == 0 ? static_cast<float>(i + 1) : -static_cast<float>(i);
        HeavyProjectile* copy = MakeCopy();
        if (!copy) break;
        // Marks the copy as already split, so it does not split in turn when it passes the same
        // point of its flight.
        copy->separate_ = true;
        copy->parent_ = this;
        copy->hasParent_ = true;
        copy->path_ =
            ProjectilePath(path_.StartPoint(), path_.Target() + Engine::Vector3(range * h, 0.0f, 0.0f),
                           path_.Angle() + angle * h);
        // The copy joins its own path at the same moment of flight instead of starting from the
        // launch point.
        copy->pathTime_ = pathTime_;
        copy->PlayTimeOutRoutine();
        Engine::Ref<HeavyProjectile> weak(copy);
        // The copy may be gone before this load hits, so the handler holds it weakly and checks it
        // first.
        copyHits_ += OnHit().Subscribe([this, weak](const ProjectileHitInfo&) {
            if (HeavyProjectile* c = weak.Get()) {
                // Read at the moment of the hit: Contact updates the body's velocity before it
                // sends the event, so the copies leave with that speed.
                const Engine::Rigidbody* body = body_.Get();
                c->Release(body ? body->velocity() : lastVelocity_);
            }
        });
        copies.push_back(weak);
    }
    // Handed over after this frame's loop over the copies has run, so they take their first step
    // in the next MoveThroughPath.
    controlledProjectiles_ = std::move(copies);
}

HeavyProjectile* HeavyProjectile::MakeCopy() {
    std::string name = copyTemplate;
    if (name.empty()) name = world().GetOrCreateSystem<ProjectileTemplates>().NameOf(PoolPrefab());
    if (name.empty()) {
        Engine::Log::Error("[HeavyProjectile] '{}' names no template to split from; it flies alone",
                           gameObject().name());
        return nullptr;
    }
    const Engine::Vector3 at = transform().position();
    Engine::GameObject* root = nullptr;
    // A container, when given, builds the copy and the position is set afterwards; otherwise the
    // world's instantiator takes the position as an option.
    if (instantiator_) {
        root = instantiator_->InstantiateTemplate(name, transform().parent());
        if (root) root->transform().SetPositionAndRotation(at, Engine::Quaternion::identity());
    } else {
        Engine::InstantiateOptions options;
        options.parent = transform().parent();
        options.position = at;
        options.rotation = Engine::Quaternion::identity();
        root = world().GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(name, options);
    }
    HeavyProjectile* copy = root ? root->GetComponent<HeavyProjectile>() : nullptr;
    if (!copy) {
        Engine::Log::Error("[HeavyProjectile] '{}' gives no heavy projectile; the split stops", name);
        // The object was created but cannot serve as a copy, so it is removed rather than left in
        // the scene.
        if (root) Engine::Destroy(root);
        return nullptr;
    }
    // Team, damage and layer come from this load as it is now, so values set on it after its
    // creation carry over to the copies.
    copy->SetTeam(Team());
    copy->SetDamage(Damage());
    copy->gameObject().SetLayer(gameObject().layer());
    if (copy->trail_) copy->trail_->EnsureVisible();
    return copy;
}

// parent_ is empty both for a lost parent and for a load that never had one; hasParent_ tells them
// apart, and clearing it makes the release happen once. A body already under physics keeps its own
// velocity.
void HeavyProjectile::FixedUpdate() {
    // A copy whose parent is gone is moved by no one: it falls on its own.
    if (!hasParent_ || parent_.Get()) return;
    hasParent_ = false;
    if (Engine::Rigidbody* body = body_.Get(); body && body->isKinematic()) Release(lastVelocity_);
}

void HeavyProjectile::OnCollisionEnter(const Engine::Collision& collision) {
    Engine::GameObject* other = collision.gameObject();
    if (!other) return;
    // Falls back to the other object's position when the collision carries no contact points.
    const Engine::Vector3 point =
        collision.contactCount() > 0 ? collision.GetContact(0).point : other->transform().position();
    Contact(point, *other);
}

void HeavyProjectile::OnTriggerEnter(Engine::Collider& other) {
    // A trigger reports no contact point, so the other object's position stands for it.
    Contact(other.transform().position(), other.gameObject());
}

void HeavyProjectile::Contact(const Engine::Vector3& point, Engine::GameObject& other) {
    // Contacts before the first move do not count, and after the first accepted one the rest are
    // ignored.
    if (!dropped_ || hitted_) return;
    ProjectileHitInfo info;
    info.hitPoint = point;
    // Stays null when the object struck carries no Unit itself; the layer still tells listeners
    // what was hit.
    info.unit = other.GetComponent<Unit>();
    info.layer = other.layer();
    Engine::Rigidbody* body = body_.Get();
    if (body) {
        if (offKinematicOnHit) body->SetIsKinematic(false);
        const float frame = world().time().deltaTime();
        // A zero frame time would divide by zero, and a body left kinematic is not given a
        // velocity.
        if (frame > 0.0f && !body->isKinematic())
            body->SetVelocity((transform().position() - lastPos_) / frame);
    }
    // Set before the event goes out, so a contact raised while listeners run cannot report a
    // second hit.
    hitted_ = true;
    SendHitEvent(info);
    if (trail_) trail_->Hide();
}

}  // namespace Bowfolk
