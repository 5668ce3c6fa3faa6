/*
 * Registers joints with the physics world while they are enabled and notes which ones have
 * changed. A setter stores its value and raises flags, and leaves the Bullet constraint alone
 * until the next step. Changes come in two grades: limits, drives and motions keep the joint
 * frame, while a new body, anchor or axis also has it taken again. Without a record a setter just
 * stores its value.
 */
#include "engine/physics/joint.h"

#include "engine/core/world.h"
#include "engine/physics/detail/physics_impl.h"

namespace Engine {

// Covers a joint destroyed while it still has a record; one that was never enabled has neither
// pointer set.
Joint::~Joint() {
    if (record_ && physics_) physics_->impl().RemoveJoint(*this);
}

void Joint::OnEnable() {
    physics_ = &world().GetOrCreateSystem<PhysicsWorld>();
    physics_->impl().AddJoint(*this);
}

void Joint::OnDisable() {
    if (physics_) physics_->impl().RemoveJoint(*this);
}

// Both flags are needed: the record's tells which joint changed, the world's that there is
// something to look at. A record implies that OnEnable has set physics_.
void Joint::MarkChanged() {
    if (!record_) return;
    record_->dirty = true;
    physics_->impl().dirty = true;
}

// The current pose becomes the new rest pose, so calling this on a joint that has already swung
// away makes that bent pose its neutral one.
void Joint::MarkFramesChanged() {
    if (record_) record_->framesSet = false;
    MarkChanged();
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    MarkFramesChanged();
}

void Joint::SetAnchor(const Vector3& value) {
    anchor_ = value;
    MarkFramesChanged();
}

void Joint::SetAxis(const Vector3& value) {
    axis_ = value;
    MarkFramesChanged();
}

void Joint::SetEnableCollision(bool value) {
    enableCollision_ = value;
    MarkChanged();
}

void ConfigurableJoint::SetSecondaryAxis(const Vector3& value) {
    secondaryAxis_ = value;
    MarkFramesChanged();
}
// Indices 0 to 2 are the linear axes and 3 to 5 the angular ones. The index is not checked.
void ConfigurableJoint::SetMotion(int index, ConfigurableJointMotion m) {
    motion_[index] = m;
    MarkChanged();
}
void ConfigurableJoint::SetLinearLimit(const SoftJointLimit& value) {
    linearLimit_ = value;
    MarkChanged();
}
void ConfigurableJoint::SetLowAngularXLimit(const SoftJointLimit& value) {
    lowAngularXLimit_ = value;
    MarkChanged();
}
void ConfigurableJoint::SetHighAngularXLimit(const SoftJointLimit& value) {
    highAngularXLimit_ = value;
    MarkChanged();
}
void ConfigurableJoint::SetAngularYLimit(const SoftJointLimit& value) {
    angularYLimit_ = value;
    MarkChanged();
}
void ConfigurableJoint::SetAngularZLimit(const SoftJointLimit& value) {
    angularZLimit_ = value;
    MarkChanged();
}
// The target is measured from the rest pose, so the frame must stay as it is here; retaking it
// would shift what the target means.
void ConfigurableJoint::SetTargetRotation(const Quaternion& value) {
    targetRotation_ = value;
    MarkChanged();
}
void ConfigurableJoint::SetAngularXDrive(const JointDrive& value) {
    angularXDrive_ = value;
    MarkChanged();
}
void ConfigurableJoint::SetAngularYZDrive(const JointDrive& value) {
    angularYZDrive_ = value;
    MarkChanged();
}

// The swing axis helps to define the joint frame, unlike the limits below.
void CharacterJoint::SetSwingAxis(const Vector3& value) {
    swingAxis_ = value;
    MarkFramesChanged();
}
void CharacterJoint::SetLowTwistLimit(const SoftJointLimit& value) {
    lowTwistLimit_ = value;
    MarkChanged();
}
void CharacterJoint::SetHighTwistLimit(const SoftJointLimit& value) {
    highTwistLimit_ = value;
    MarkChanged();
}
void CharacterJoint::SetSwing1Limit(const SoftJointLimit& value) {
    swing1Limit_ = value;
    MarkChanged();
}
void CharacterJoint::SetSwing2Limit(const SoftJointLimit& value) {
    swing2Limit_ = value;
    MarkChanged();
}

}  // namespace Engine
