/*
 * Keeps a body's settings as plain members and passes changes on to its Bullet body through a
 * record that exists while the body is in the physics world. Without a record, setters only store
 * values and getters answer from the members or the transform. With one, changes to mass, centre
 * or inertia wait for a rebuild, while other settings reach Bullet at once or are just stored.
 * Calls that need current mass or pose flush pending rebuilds first. Forces skip kinematic bodies,
 * and a non-zero push wakes the body.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/detail/physics_impl.h"

namespace Engine {
using namespace PhysicsDetail;

namespace {
// Replaces infinities as well as NaN, so neither reaches a stored setting.
float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}
// An exact test: the smallest non-zero push still wakes a body, and a NaN component counts as
// non-zero.
bool IsZero(const Vector3& v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}
}  // namespace

Rigidbody::Rigidbody() = default;

// Covers a body destroyed while it still has a record, so the physics world keeps no pointer to a
// dead component.
Rigidbody::~Rigidbody() {
    if (record_ && physics_) physics_->impl().RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    physics_ = &world().GetOrCreateSystem<PhysicsWorld>();
    physics_->impl().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (physics_) physics_->impl().RemoveBody(*this);
}

// A rebuild is only flagged, on the record and on the world, so several setters in a row cost one
// rebuild. Lighter settings go to Bullet immediately, unless a rebuild is already pending.
void Rigidbody::Changed(bool rebuild) {
    if (!record_) return;
    PhysicsImpl& impl = physics_->impl();
    if (rebuild) {
        record_->dirty = true;
        impl.dirty = true;
    } else if (!record_->dirty) {
        impl.ApplyBodySettings(*record_);
    }
}

// NaN or infinity keeps the old mass. Zero and negative values become 1e-7, so dividing by the
// mass stays defined.
void Rigidbody::SetMass(float value) {
    value = Finite(value, mass_);
    mass_ = value < 1e-7f ? 1e-7f : value;
    Changed(true);
}
void Rigidbody::SetDrag(float value) {
    drag_ = Finite(value, 0.0f) < 0.0f ? 0.0f : Finite(value, 0.0f);
}
void Rigidbody::SetAngularDrag(float value) {
    angularDrag_ = Finite(value, 0.0f) < 0.0f ? 0.0f : Finite(value, 0.0f);
}

void Rigidbody::SetAutomaticCenterOfMass(bool value) {
    automaticCenterOfMass_ = value;
    Changed(true);
}

// Flushing first lets an automatic centre reflect colliders changed since the last step. Before
// the body has a record, an automatic centre reads as zero.
Vector3 Rigidbody::centerOfMass() const {
    if (!record_) return automaticCenterOfMass_ ? Vector3::zero() : centerOfMass_;
    physics_->impl().EnsureFlushed();
    return record_ ? FromBt(record_->com.getOrigin()) : centerOfMass_;
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    centerOfMass_ = local;
    automaticCenterOfMass_ = false;
    Changed(true);
}

// The Bullet body's origin is the centre of mass, not the object's pivot, so it is returned
// directly.
Vector3 Rigidbody::worldCenterOfMass() const {
    if (!record_) return transform().TransformPoint(Vector3::zero());
    physics_->impl().EnsureBodyFlushed(*record_);
    return FromBt(record_->body->getWorldTransform().getOrigin());
}

void Rigidbody::SetAutomaticInertiaTensor(bool value) {
    automaticInertiaTensor_ = value;
    Changed(true);
}

Vector3 Rigidbody::inertiaTensor() const {
    if (!record_) return inertiaTensor_;
    physics_->impl().EnsureFlushed();
    return record_ ? record_->inertia : inertiaTensor_;
}

void Rigidbody::SetInertiaTensor(const Vector3& diagonal) {
    inertiaTensor_ = diagonal;
    automaticInertiaTensor_ = false;
    Changed(true);
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity_ = value;
    Changed(false);
    WakeUp();
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    if (!record_) return;
    // With a rebuild pending, the mode switch is left to it; otherwise the live body switches now.
    if (record_->dirty) {
        physics_->impl().dirty = true;
        return;
    }
    physics_->impl().ApplyBodyMode(*record_);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    collisionDetectionMode_ = mode;
    Changed(false);
}

// Bits outside FreezeAll are dropped.
void Rigidbody::SetConstraints(uint32_t value) {
    constraints_ = value & RigidbodyConstraints::FreezeAll;
    Changed(false);
}

void Rigidbody::SetIncludeLayers(int mask) {
    includeLayers_ = mask;
    if (record_) physics_->impl().RefilterBody(*record_);
}

void Rigidbody::SetExcludeLayers(int mask) {
    excludeLayers_ = mask;
    if (record_) physics_->impl().RefilterBody(*record_);
}

void Rigidbody::SetSleepThreshold(float value) {
    sleepThreshold_ = Finite(value, 0.0f) < 0.0f ? 0.0f : Finite(value, 0.0f);
    Changed(false);
}

// Only Bullet's full sleep state counts; a body that merely wants to deactivate still reads as
// awake.
bool Rigidbody::IsSleeping() const {
    return record_ && record_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (!record_ || isKinematic_) return;
    // A threshold of 0 means the body must never sleep, so it gets the state that Bullet never
    // deactivates instead of a restarted sleep timer.
    if (sleepThreshold_ > 0.0f)
        record_->body->activate(true);
    else
        record_->body->forceActivationState(DISABLE_DEACTIVATION);
}

void Rigidbody::Sleep() {
    if (!record_ || isKinematic_) return;
    record_->body->setLinearVelocity(btVector3(0, 0, 0));
    record_->body->setAngularVelocity(btVector3(0, 0, 0));
    // The forced form is needed because Bullet's plain setter leaves a body in
    // DISABLE_DEACTIVATION unchanged.
    record_->body->forceActivationState(ISLAND_SLEEPING);
}

// Infinity passes and means no limit; NaN and negative values become 0.
void Rigidbody::SetMaxAngularVelocity(float value) {
    maxAngularVelocity_ = std::isnan(value) || value < 0.0f ? 0.0f : value;
}

Vector3 Rigidbody::velocity() const {
    return record_ ? FromBt(record_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    if (!record_) {
        velocity_ = value;
        return;
    }
    record_->body->setLinearVelocity(ToBt(value));
    // Bullet does not move a sleeping body, so a new motion must wake it. Setting zero lets a
    // resting body sleep on.
    if (!IsZero(value)) WakeUp();
}

Vector3 Rigidbody::angularVelocity() const {
    return record_ ? FromBt(record_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (!record_) {
        angularVelocity_ = value;
        return;
    }
    record_->body->setAngularVelocity(ToBt(value));
    if (!IsZero(value)) WakeUp();
}

// Adds the spin's share, angular velocity cross offset from the centre of mass. Spinning at (0, 2,
// 0), a point 1 along x gains (0, 0, -2).
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!record_) return velocity_;
    const btVector3 rel = ToBt(worldPoint) - record_->body->getWorldTransform().getOrigin();
    return FromBt(record_->body->getVelocityInLocalPoint(rel));
}

// Undoes the centre-of-mass offset to get back to the object's pivot: an unrotated body at height
// 5 with its centre at local height 1 gives 4. While a rebuild is pending the transform answers
// instead.
Vector3 Rigidbody::position() const {
    if (!record_ || record_->dirty) return transform().position();
    return FromBt((record_->body->getWorldTransform() * record_->com.inverse()).getOrigin());
}

Quaternion Rigidbody::rotation() const {
    if (!record_ || record_->dirty) return transform().rotation();
    return FromBt((record_->body->getWorldTransform() * record_->com.inverse()).getRotation());
}

// The flush comes first so that rotation() reads the body and the teleport uses an up-to-date
// centre of mass.
void Rigidbody::SetPosition(const Vector3& value) {
    if (!record_) return transform().SetPosition(value);
    physics_->impl().EnsureFlushed();
    physics_->impl().Teleport(*record_, value, rotation());
}

void Rigidbody::SetRotation(const Quaternion& value) {
    if (!record_) return transform().SetRotation(value);
    physics_->impl().EnsureFlushed();
    physics_->impl().Teleport(*record_, position(), value);
}

// Only records the target; a later call before it is used replaces it.
void Rigidbody::MovePosition(const Vector3& value) {
    if (!record_) return transform().SetPosition(value);
    record_->hasMovePosition = true;
    record_->movePosition = value;
}

void Rigidbody::MoveRotation(const Quaternion& value) {
    if (!record_) return transform().SetRotation(value);
    record_->hasMoveRotation = true;
    record_->moveRotation = value;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!record_ || isKinematic_) return;
    // Only this body needs to be current: a burst of pieces pushed one by one rebuilds the rest once.
    physics_->impl().EnsureBodyFlushed(*record_);
    // Tested again because the flush may have dropped the record.
    if (!record_) return;
    btRigidBody& b = *record_->body;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass, so multiplying here cancels it: mass 2 and acceleration 3
            // give force 6, which yields 3 again. Forces add up until the step, while impulses
            // change the velocity at once.
            b.applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b.applyCentralImpulse(f * mass_);
            break;
    }
    if (!IsZero(force)) WakeUp();
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!record_ || isKinematic_) return;
    physics_->impl().EnsureBodyFlushed(*record_);
    if (!record_) return;
    btRigidBody& b = *record_->body;
    btVector3 t = ToBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Mass-free modes: scale the angular change by the world inertia.
        const btMatrix3x3& inv = b.getInvInertiaTensorWorld();
        // A nearly singular matrix has no usable inverse, so the call ends without torque or
        // waking.
        if (std::fabs(inv.determinant()) < 1e-20f) return;
        // Bullet will multiply by the inverse inertia, so this cancels it: with inertia 2 about an
        // axis, a wanted change of 3 becomes 6.
        t = inv.inverse() * t;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        b.applyTorque(t);
    else
        b.applyTorqueImpulse(t);
    if (!IsZero(torque)) WakeUp();
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!record_ || isKinematic_) return;
    physics_->impl().EnsureBodyFlushed(*record_);
    if (!record_) return;
    btRigidBody& b = *record_->body;
    // The lever arm runs from the centre of mass, so an off-centre push also turns the body.
    const btVector3 rel = ToBt(position) - b.getWorldTransform().getOrigin();
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            b.applyForce(f * mass_, rel);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            b.applyImpulse(f * mass_, rel);
            break;
    }
    if (!IsZero(force)) WakeUp();
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!record_ || isKinematic_) return;
    const Vector3 center = worldCenterOfMass();
    const float distance = Vector3::Distance(center, position);
    if (radius > 0.0f && distance >= radius) return;
    // With force 100, radius 10 and distance 4, the falloff is 0.6 and the push is 60.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    const Vector3 from = position - Vector3::up() * upwardsModifier;
    const Vector3 dir = (center - from).normalized();
    // A blast point on the centre of mass gives no direction, so nothing is pushed.
    if (dir.sqrMagnitude() == 0.0f) return;
    AddForce(dir * (force * falloff), mode);
}

}  // namespace Engine
