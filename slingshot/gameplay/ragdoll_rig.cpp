/*
 * Keeps the generated parts of a ragdoll and applies two things from them to physics: which of its
 * colliders ignore each other, and the rotation each joint aims for. The part list comes in
 * through Visit or SetGeneratedSetup, and the other methods walk it in order. Both Apply methods
 * act once on the parts and settings of that moment, so a later change takes effect only after
 * another call.
 */
#include "slingshot/gameplay/ragdoll_rig.h"

#include <set>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/serialization/field_visitor.h"

namespace SlingshotGame {

RagdollPart::RagdollPart(HumanBodyBones bone_, Engine::Transform* boneTransform_,
                         Engine::Rigidbody* rigidbody_, Engine::Collider* collider_,
                         Engine::ConfigurableJoint* joint_)
    : bone(bone_), boneTransform(boneTransform_), rigidbody(rigidbody_), collider(collider_), joint(joint_) {}

// This only stores the pose and marks it as present; the joint gets the rotation later, in
// ApplyReferencePoseTargets. The limits are kept for readers of the part and are not set on the
// joint here.
void RagdollPart::SetReferencePose(Engine::Quaternion targetRotation, Engine::Vector3 minimumAngularLimits) {
    referencePoseTargetRotation = targetRotation;
    referencePoseMinimumAngularLimits = minimumAngularLimits;
    hasReferencePose = true;
}

// The quoted names identify the fields to the visitor, so they are separate from the C++ member
// names and should not change just because a member is renamed.
void RagdollPart::Visit(Engine::FieldVisitor& v) {
    v.Field("bone", bone);
    v.Field("boneTransform", boneTransform);
    v.Field("rigidbody", rigidbody);
    v.Field("collider", collider);
    v.Field("joint", joint);
    v.Field("hasReferencePose", hasReferencePose);
    v.Field("referencePoseTargetRotation", referencePoseTargetRotation);
    v.Field("referencePoseMinimumAngularLimits", referencePoseMinimumAngularLimits);
}

void RagdollRig::Visit(Engine::FieldVisitor& v) {
    v.Field("animator", animator);
    v.Field("skinnedMeshRenderer", skinnedMeshRenderer);
    v.Field("totalMass", totalMass);
    v.Field("colliderLengthScale", colliderLengthScale);
    v.Field("colliderRadiusScale", colliderRadiusScale);
    v.Field("minimumColliderRadius", minimumColliderRadius);
    v.Field("limbColliderScale", limbColliderScale);
    v.Field("armLengthScale", armLengthScale);
    v.Field("armWidthScale", armWidthScale);
    v.Field("legLengthScale", legLengthScale);
    v.Field("legWidthScale", legWidthScale);
    v.Field("headColliderScale", headColliderScale);
    v.Field("chestColliderScale", chestColliderScale);
    v.Field("chestLengthScale", chestLengthScale);
    v.Field("chestWidthScale", chestWidthScale);
    v.Field("pelvisColliderScale", pelvisColliderScale);
    v.Field("pelvisLengthScale", pelvisLengthScale);
    v.Field("pelvisWidthScale", pelvisWidthScale);
    v.Field("angularLimitMultiplier", angularLimitMultiplier);
    v.Field("linearDamping", linearDamping);
    v.Field("angularDamping", angularDamping);
    v.Field("angularLimitSpring", angularLimitSpring);
    v.Field("angularLimitDamper", angularLimitDamper);
    v.Field("maximumAngularVelocity", maximumAngularVelocity);
    v.Field("solverIterations", solverIterations);
    v.Field("solverVelocityIterations", solverVelocityIterations);
    v.Field("referencePoseClip", referencePoseClip);
    v.Field("referencePoseNormalizedTime", referencePoseNormalizedTime);
    v.Field("usePoseDrive", usePoseDrive);
    v.Field("poseDriveSpring", poseDriveSpring);
    v.Field("poseDriveDamper", poseDriveDamper);
    v.Field("poseDriveMaximumForce", poseDriveMaximumForce);
    v.Field("ignoreSelfCollisions", ignoreSelfCollisions);
    v.Field("ragdollPhysicsMaterial", ragdollPhysicsMaterial);
    // The order of the list matters as well as its content, since TryGetPart takes the first
    // match.
    v.Field("parts", parts);
}

void RagdollRig::Awake() {
    // A hand-edited template may name a bone twice; lookups keep the first, so say which.
    std::set<HumanBodyBones> seen;
    for (const RagdollPart& part : parts) {
        // The insert succeeds only for a bone not seen yet, so with Hips, Spine, Hips just the
        // third part is reported. Nothing is removed from the list.
        if (seen.insert(part.Bone()).second) continue;
        Engine::Log::Warning("[RagdollRig] {}: bone {} has more than one part; the first one is used",
                             gameObject().name(), static_cast<int>(part.Bone()));
    }
}

// A linear search whose result points into the parts list itself, so it is valid only until that
// list is replaced or changed.
bool RagdollRig::TryGetPart(HumanBodyBones bone, const RagdollPart*& part) const {
    for (const RagdollPart& candidate : parts) {
        if (candidate.Bone() != bone) continue;
        part = &candidate;
        return true;
    }
    // Cleared on a miss so that a caller's pointer from an earlier lookup is not taken for a
    // result.
    part = nullptr;
    return false;
}

void RagdollRig::ApplySelfCollisionRules() {
    auto& physics = world().GetOrCreateSystem<Engine::PhysicsWorld>();
    for (size_t i = 0; i < parts.size(); ++i) {
        Engine::Collider* a = parts[i].Collider();
        if (!a) continue;
        // Starting at i + 1 skips a part paired with itself and the mirrored pairs: four parts
        // with colliders give 6 calls, not 16.
        for (size_t j = i + 1; j < parts.size(); ++j) {
            Engine::Collider* b = parts[j].Collider();
            // The flag is passed on rather than tested, so a call made after
            // SetIgnoreSelfCollisions(false) also undoes the ignoring set up earlier.
            if (b) physics.IgnoreCollision(*a, *b, ignoreSelfCollisions);
        }
    }
}

void RagdollRig::ApplyReferencePoseTargets() {
    for (const RagdollPart& part : parts) {
        Engine::ConfigurableJoint* joint = part.Joint();
        if (!joint) continue;
        // Identity is set explicitly for a part without a pose; skipping it would leave the joint
        // on whatever target it had before.
        joint->SetTargetRotation(part.HasReferencePose() ? part.ReferencePoseTargetRotation()
                                                         : Engine::Quaternion::identity());
    }
}

// Replaces the whole list, so pointers from TryGetPart or references into Parts() must not be kept
// across this call. It neither repeats the duplicate check of Awake nor applies collision rules or
// joint targets; those need their own calls afterwards.
void RagdollRig::SetGeneratedSetup(Engine::Animator* sourceAnimator, Engine::GameObject* sourceMesh,
                                   std::vector<RagdollPart> generatedParts) {
    animator = sourceAnimator;
    skinnedMeshRenderer = sourceMesh;
    parts = std::move(generatedParts);
}

}  // namespace SlingshotGame
