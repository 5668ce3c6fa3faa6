#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Animator;
class Collider;
class PhysicsMaterial;
class Rigidbody;
class Transform;
struct Collision;
}  // namespace Engine

namespace SlingshotGame {

class RagdollPart;
class RagdollRig;
class SlingshotGameSettings;
class SlingshotRagdollContact;

enum class SlingshotRagdollState : int32_t { Inactive = 0, Active = 1, Settled = 2 };

// Hands the stuntman's body to physics at the first hit: the rig's bodies turn from kinematic
// followers of the animation into free bodies that keep the flight's velocity, slide along level
// ground under speed control for a while, and freeze once still (or at the time limit), raising
// Settled. ResetToAnimated gives the body back to the animation for the next attempt.
class SlingshotRagdollController final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotRagdollController)

public:
    static constexpr uint32_t FreezeDepthPosition = Engine::RigidbodyConstraints::FreezePositionZ;

    // A body's authored settings, kept so that they can be put back.
    struct BodyDefaults {
        Engine::Ref<Engine::Rigidbody> Body;
        Engine::Ref<Engine::Collider> Collider;
        std::shared_ptr<Engine::PhysicsMaterial> Material;
        float Damping = 0.0f;
        uint32_t Constraints = 0;
        Engine::RigidbodyInterpolation Interpolation = Engine::RigidbodyInterpolation::None;
        // The bone's local pose under the animation, restored when the animation takes over again.
        Engine::Vector3 AnimatedLocalPosition;
        Engine::Quaternion AnimatedLocalRotation = Engine::Quaternion::identity();
    };

    // What one reporter's touch of one collider says about the ground.
    struct ContactState {
        Engine::Vector3 GroundNormal;
        bool Blocked = false;
    };

    void Inject(Engine::Injector& injector) override;
    // Outside a scene's container (tests, benchmarks): the settings it reads, or none.
    void Use(std::shared_ptr<const SlingshotGameSettings> settings) { Settings_ = std::move(settings); }
    void SetRig(RagdollRig* rig);

    // True when physics now drives the body.
    bool Activate(Engine::Vector3 inheritedVelocity, Engine::Vector3 impactPoint,
                  Engine::Vector3 impactNormal);
    void ResetToAnimated();

    SlingshotRagdollState State() const { return State_; }
    bool IsPhysicsDriven() const {
        return State_ == SlingshotRagdollState::Active || State_ == SlingshotRagdollState::Settled;
    }
    Engine::Animator* Animator() const;
    Engine::Vector3 FollowPosition() const;
    bool TryGetHips(const RagdollPart*& part) const;
    bool IsHipsCollider(const Engine::Collider* collider) const;
    Engine::Event<>& Settled() { return Settled_; }

    // Called by the reporters on the rig's bodies.
    void UpdateContact(SlingshotRagdollContact& source, const Engine::Collision& collision, bool exited);

    // What tests and benchmarks look at.
    bool Sliding() const { return sliding_; }
    float SlideSpeed() const { return slideSpeed_; }
    float SettleTimer() const { return settleTimer_; }
    bool TouchedGround() const { return touchedGround_; }
    size_t ContactCount() const { return contacts_.size(); }
    const std::shared_ptr<Engine::PhysicsMaterial>& SlideMaterial() const { return slideMaterial_; }
    const std::vector<BodyDefaults>& RecordedBodies() const { return bodyDefaults_; }
    // One physics step of the landing, as the fixed step runs it.
    void TickPhysicsStep(float fixedStep);

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    struct ContactEntry {
        Engine::Ref<SlingshotRagdollContact> Reporter;
        Engine::Ref<Engine::Collider> Touched;
        ContactState State;
    };
    struct Pose {
        Engine::Vector3 Position;
        Engine::Quaternion Rotation = Engine::Quaternion::identity();
    };

    void ResolveRig();
    void CacheBodyDefaults();
    void SetAnimatedBodyInterpolation();
    void CaptureActivationPose();
    Engine::Rigidbody* FindClosestBody(Engine::Vector3 point) const;
    void TickSlide(float fixedStep);
    bool IsStill() const;
    void Settle();
    void ApplySlidePhysics();
    void StopSlide();
    void SyncPhysics();

    // Clamped settings, with the fallbacks used without a settings object.
    float GroundLimit() const;
    float SettleSpeed() const;
    float SettleAngularSpeed() const;
    float SettleDelay() const;
    float StillDuration() const;
    float MaxDuration() const;
    float InheritedVelocityMultiplier() const;
    float ImpactImpulseMultiplier() const;

    std::shared_ptr<const SlingshotGameSettings> Settings_;
    Engine::Ref<RagdollRig> ragdollRig_;
    Engine::Event<> Settled_;
    SlingshotRagdollState State_ = SlingshotRagdollState::Inactive;
    float settleTimer_ = 0.0f;
    float stillTimer_ = 0.0f;
    float slideTimer_ = 0.0f;
    float slideSpeed_ = 0.0f;
    bool sliding_ = false;
    bool touchedGround_ = false;
    std::shared_ptr<Engine::PhysicsMaterial> slideMaterial_;
    std::vector<BodyDefaults> bodyDefaults_;
    std::vector<ContactEntry> contacts_;
    std::vector<Pose> activationPoses_;
};

}  // namespace SlingshotGame
