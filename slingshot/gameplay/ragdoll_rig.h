#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "slingshot/gameplay/human_body_bones.h"

namespace Engine {
class Animator;
class Collider;
class ConfigurableJoint;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace Engine

namespace SlingshotGame {

// One generated bone of a ragdoll rig: the bone's transform with its body, collider and joint
// (each may be missing) and the joint target of the rig's reference pose.
class RagdollPart {
public:
    RagdollPart() = default;
    RagdollPart(HumanBodyBones bone, Engine::Transform* boneTransform, Engine::Rigidbody* rigidbody,
                Engine::Collider* collider, Engine::ConfigurableJoint* joint);

    void SetReferencePose(Engine::Quaternion targetRotation, Engine::Vector3 minimumAngularLimits);

    HumanBodyBones Bone() const { return bone; }
    Engine::Transform* BoneTransform() const { return boneTransform.Get(); }
    Engine::Rigidbody* Rigidbody() const { return rigidbody.Get(); }
    Engine::Collider* Collider() const { return collider.Get(); }
    Engine::ConfigurableJoint* Joint() const { return joint.Get(); }
    bool HasReferencePose() const { return hasReferencePose; }
    Engine::Quaternion ReferencePoseTargetRotation() const { return referencePoseTargetRotation; }
    Engine::Vector3 ReferencePoseMinimumAngularLimits() const { return referencePoseMinimumAngularLimits; }

    void Visit(Engine::FieldVisitor& v);

private:
    HumanBodyBones bone = HumanBodyBones::Hips;
    Engine::Ref<Engine::Transform> boneTransform;
    Engine::Ref<Engine::Rigidbody> rigidbody;
    Engine::Ref<Engine::Collider> collider;
    Engine::Ref<Engine::ConfigurableJoint> joint;
    bool hasReferencePose = false;
    Engine::Quaternion referencePoseTargetRotation = Engine::Quaternion::identity();
    Engine::Vector3 referencePoseMinimumAngularLimits;
};

// The stuntman's physics body as generated ahead of time on its template: one part per bone.
// It holds the parameters the parts were generated with and the few operations the ragdoll
// controller needs when physics takes the body over; nothing is generated while playing.
class RagdollRig final : public Engine::Component {
    BOWFOLK_COMPONENT(RagdollRig)

public:
    bool HasGeneratedPhysics() const { return !parts.empty(); }
    // The first part of that bone, in list order.
    bool TryGetPart(HumanBodyBones bone, const RagdollPart*& part) const;
    // Ignores (or, with ignoreSelfCollisions off, allows) collisions between every two colliders
    // of the rig, each pair once.
    void ApplySelfCollisionRules();
    // Every joint aims at its reference pose (identity for parts without one).
    void ApplyReferencePoseTargets();
    // Where the authoring step stores what it built.
    void SetGeneratedSetup(Engine::Animator* sourceAnimator, Engine::GameObject* sourceMesh,
                           std::vector<RagdollPart> generatedParts);

    Engine::Animator* Animator() const { return animator.Get(); }
    Engine::GameObject* SkinnedMeshRenderer() const { return skinnedMeshRenderer.Get(); }
    bool IgnoreSelfCollisions() const { return ignoreSelfCollisions; }
    void SetIgnoreSelfCollisions(bool value) { ignoreSelfCollisions = value; }
    const std::vector<RagdollPart>& Parts() const { return parts; }

    // Authoring parameters (read only by the authoring step).
    float TotalMass() const { return totalMass; }
    float ColliderLengthScale() const { return colliderLengthScale; }
    float ColliderRadiusScale() const { return colliderRadiusScale; }
    float MinimumColliderRadius() const { return minimumColliderRadius; }
    float ArmLengthScale() const { return armLengthScale; }
    float ArmWidthScale() const { return armWidthScale; }
    float LegLengthScale() const { return legLengthScale; }
    float LegWidthScale() const { return legWidthScale; }
    float HeadColliderScale() const { return headColliderScale; }
    float ChestLengthScale() const { return chestLengthScale; }
    float ChestWidthScale() const { return chestWidthScale; }
    float PelvisLengthScale() const { return pelvisLengthScale; }
    float PelvisWidthScale() const { return pelvisWidthScale; }
    float AngularLimitMultiplier() const { return angularLimitMultiplier; }
    float LinearDamping() const { return linearDamping; }
    float AngularDamping() const { return angularDamping; }
    float AngularLimitSpring() const { return angularLimitSpring; }
    float AngularLimitDamper() const { return angularLimitDamper; }
    float MaximumAngularVelocity() const { return maximumAngularVelocity; }
    int SolverIterations() const { return solverIterations; }
    int SolverVelocityIterations() const { return solverVelocityIterations; }
    const std::string& ReferencePoseClip() const { return referencePoseClip; }
    float ReferencePoseNormalizedTime() const { return referencePoseNormalizedTime; }
    bool UsePoseDrive() const { return usePoseDrive; }
    float PoseDriveSpring() const { return poseDriveSpring; }
    float PoseDriveDamper() const { return poseDriveDamper; }
    float PoseDriveMaximumForce() const { return poseDriveMaximumForce; }
    const std::string& RagdollPhysicsMaterial() const { return ragdollPhysicsMaterial; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::GameObject> skinnedMeshRenderer;
    float totalMass = 60.0f;
    float colliderLengthScale = 0.8f;
    float colliderRadiusScale = 0.22f;
    float minimumColliderRadius = 0.03f;
    float limbColliderScale = 1.0f;
    float armLengthScale = 1.0f;
    float armWidthScale = 1.0f;
    float legLengthScale = 1.0f;
    float legWidthScale = 1.0f;
    float headColliderScale = 1.08f;
    float chestColliderScale = 1.0f;
    float chestLengthScale = 1.0f;
    float chestWidthScale = 1.0f;
    float pelvisColliderScale = 1.0f;
    float pelvisLengthScale = 1.0f;
    float pelvisWidthScale = 1.0f;
    float angularLimitMultiplier = 0.4f;
    float linearDamping = 1.5f;
    float angularDamping = 10.0f;
    float angularLimitSpring = 1500.0f;
    float angularLimitDamper = 150.0f;
    float maximumAngularVelocity = 15.0f;
    int solverIterations = 12;
    int solverVelocityIterations = 4;
    std::string referencePoseClip;
    float referencePoseNormalizedTime = 0.0f;
    bool usePoseDrive = true;
    float poseDriveSpring = 5000.0f;
    float poseDriveDamper = 500.0f;
    float poseDriveMaximumForce = 20000.0f;
    bool ignoreSelfCollisions = true;
    std::string ragdollPhysicsMaterial;
    std::vector<RagdollPart> parts;
};

}  // namespace SlingshotGame
