#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine {

class PhysicsWorld;
class Rigidbody;
namespace PhysicsDetail {
struct JointRecord;
class PhysicsImpl;
}  // namespace PhysicsDetail

// A limit of a joint: degrees for angles, metres for distances.
struct SoftJointLimit {
    float limit = 0.0f;
    float bounciness = 0.0f;
    float contactDistance = 0.0f;
};

// The softness of a limit (kept for the game's data; limits are hard in this engine).
struct SoftJointLimitSpring {
    float spring = 0.0f;
    float damper = 0.0f;
};

// A spring that drives a joint towards its target.
struct JointDrive {
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = 3.402823e+38f;
};

// Base of the joints that tie the body on this object to a connected body (or to the world when
// there is none). The joint frame is taken from the poses when the joint first enters the world:
// `anchor` and `axis` are in this object's local frame, and the connected body keeps its relative
// pose at that moment as the rest pose.
class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody* body);
    const Vector3& anchor() const { return anchor_; }
    void SetAnchor(const Vector3& value);
    // The primary axis: the twist axis of a character joint, the x axis of a configurable joint.
    const Vector3& axis() const { return axis_; }
    void SetAxis(const Vector3& value);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool value);

    // Data: connectedBody (a reference), anchor, axis, enableCollision.
    void Visit(FieldVisitor& visitor) override;

protected:
    Joint() = default;
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this when a limit or drive changes; the constraint is rebuilt before the next step.
    void MarkChanged();
    // As MarkChanged, and the joint frame is taken again from the current poses.
    void MarkFramesChanged();

private:
    friend class PhysicsWorld;
    friend class PhysicsDetail::PhysicsImpl;
    PhysicsWorld* physics_ = nullptr;
    PhysicsDetail::JointRecord* record_ = nullptr;
    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_;
    Vector3 axis_ = Vector3::right();
    bool enableCollision_ = false;
};

// How one degree of freedom of a configurable joint may move.
enum class ConfigurableJointMotion { Locked, Limited, Free };

// A joint with six degrees of freedom, each locked, limited or free, with spring drives that pull
// the rotation towards `targetRotation` (Bullet's 6-DOF spring constraint).
class ConfigurableJoint final : public Joint {
public:
    const char* TypeName() const override { return "ConfigurableJoint"; }
    // Data: the joint's fields, secondaryAxis, the six motions, the limits, their springs, the
    // target rotation and the two drives ({positionSpring, positionDamper, maximumForce}).
    void Visit(FieldVisitor& visitor) override;

    const Vector3& secondaryAxis() const { return secondaryAxis_; }
    void SetSecondaryAxis(const Vector3& value);
    ConfigurableJointMotion xMotion() const { return motion_[0]; }
    ConfigurableJointMotion yMotion() const { return motion_[1]; }
    ConfigurableJointMotion zMotion() const { return motion_[2]; }
    ConfigurableJointMotion angularXMotion() const { return motion_[3]; }
    ConfigurableJointMotion angularYMotion() const { return motion_[4]; }
    ConfigurableJointMotion angularZMotion() const { return motion_[5]; }
    void SetXMotion(ConfigurableJointMotion m) { SetMotion(0, m); }
    void SetYMotion(ConfigurableJointMotion m) { SetMotion(1, m); }
    void SetZMotion(ConfigurableJointMotion m) { SetMotion(2, m); }
    void SetAngularXMotion(ConfigurableJointMotion m) { SetMotion(3, m); }
    void SetAngularYMotion(ConfigurableJointMotion m) { SetMotion(4, m); }
    void SetAngularZMotion(ConfigurableJointMotion m) { SetMotion(5, m); }

    // Distance each limited linear axis may move either way.
    const SoftJointLimit& linearLimit() const { return linearLimit_; }
    void SetLinearLimit(const SoftJointLimit& value);
    // Degrees about the primary axis: low (negative) and high limits.
    const SoftJointLimit& lowAngularXLimit() const { return lowAngularXLimit_; }
    void SetLowAngularXLimit(const SoftJointLimit& value);
    const SoftJointLimit& highAngularXLimit() const { return highAngularXLimit_; }
    void SetHighAngularXLimit(const SoftJointLimit& value);
    // Degrees either way about the secondary axis and the third axis.
    const SoftJointLimit& angularYLimit() const { return angularYLimit_; }
    void SetAngularYLimit(const SoftJointLimit& value);
    const SoftJointLimit& angularZLimit() const { return angularZLimit_; }
    void SetAngularZLimit(const SoftJointLimit& value);
    const SoftJointLimitSpring& angularXLimitSpring() const { return angularXLimitSpring_; }
    void SetAngularXLimitSpring(const SoftJointLimitSpring& value) { angularXLimitSpring_ = value; }
    const SoftJointLimitSpring& angularYZLimitSpring() const { return angularYZLimitSpring_; }
    void SetAngularYZLimitSpring(const SoftJointLimitSpring& value) { angularYZLimitSpring_ = value; }

    // This body's rotation relative to the connected body, in the joint frame, measured from the
    // rest pose; identity holds the rest pose.
    const Quaternion& targetRotation() const { return targetRotation_; }
    void SetTargetRotation(const Quaternion& value);
    // The spring about the primary axis and the one about the two others.
    const JointDrive& angularXDrive() const { return angularXDrive_; }
    void SetAngularXDrive(const JointDrive& value);
    const JointDrive& angularYZDrive() const { return angularYZDrive_; }
    void SetAngularYZDrive(const JointDrive& value);

private:
    void SetMotion(int index, ConfigurableJointMotion m);

    Vector3 secondaryAxis_ = Vector3::up();
    ConfigurableJointMotion motion_[6] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free, ConfigurableJointMotion::Free};
    SoftJointLimit linearLimit_;
    SoftJointLimit lowAngularXLimit_;
    SoftJointLimit highAngularXLimit_;
    SoftJointLimit angularYLimit_;
    SoftJointLimit angularZLimit_;
    SoftJointLimitSpring angularXLimitSpring_;
    SoftJointLimitSpring angularYZLimitSpring_;
    Quaternion targetRotation_;
    JointDrive angularXDrive_;
    JointDrive angularYZDrive_;
};

// A ball joint with a twist range about `axis` and a swing cone (Bullet's cone-twist constraint),
// the joint of the game's ragdoll limbs.
class CharacterJoint final : public Joint {
public:
    const char* TypeName() const override { return "CharacterJoint"; }
    // Data: the joint's fields, swingAxis and the four limits ({limit, bounciness, contactDistance}).
    void Visit(FieldVisitor& visitor) override;

    // The axis of swing1; swing2 turns about axis x swingAxis.
    const Vector3& swingAxis() const { return swingAxis_; }
    void SetSwingAxis(const Vector3& value);
    // Degrees of twist about the axis, low (negative) and high.
    const SoftJointLimit& lowTwistLimit() const { return lowTwistLimit_; }
    void SetLowTwistLimit(const SoftJointLimit& value);
    const SoftJointLimit& highTwistLimit() const { return highTwistLimit_; }
    void SetHighTwistLimit(const SoftJointLimit& value);
    // Degrees of swing either way.
    const SoftJointLimit& swing1Limit() const { return swing1Limit_; }
    void SetSwing1Limit(const SoftJointLimit& value);
    const SoftJointLimit& swing2Limit() const { return swing2Limit_; }
    void SetSwing2Limit(const SoftJointLimit& value);

private:
    Vector3 swingAxis_ = Vector3::up();
    SoftJointLimit lowTwistLimit_{-20.0f};
    SoftJointLimit highTwistLimit_{70.0f};
    SoftJointLimit swing1Limit_{40.0f};
    SoftJointLimit swing2Limit_{40.0f};
};

}  // namespace Engine
