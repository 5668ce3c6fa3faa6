#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Animator;
class CapsuleCollider;
class ParticleSystem;
class Collider;
class GameObject;
class Rigidbody;
class SignalBus;
class Transform;
}  // namespace Engine
namespace Bowfolk {
class ProjectileTrail;
class SoundData;
class TapticSettings;
}  // namespace Bowfolk

namespace SlingshotGame {

class ISlingshotJetpackService;
class SlingshotFlightControlService;
class SlingshotGameSettings;
class SlingshotStuntmanUpgradeCloth;
class SlingshotRagdollController;
class SlingshotShotData;

enum class SlingshotStuntmanState { Ready = 0, Aiming = 1, Flying = 2, Ragdoll = 3, Finished = 4 };

// One simulated flight state: pose, velocity, gravity and the flight's own clock.
class FlightContext {
public:
    Engine::Vector3 Position;
    Engine::Quaternion Rotation = Engine::Quaternion::identity();
    Engine::Vector3 Velocity;
    Engine::Vector3 Gravity;
    float Time = 0.0f;

    void Reset(Engine::Vector3 position, Engine::Quaternion rotation) {
        Position = position;
        Rotation = rotation;
        Velocity = {};
        Gravity = {};
        Time = 0.0f;
    }
};

// One point of the unsteered path a flight is steered against.
struct FlightReferenceSample {
    Engine::Vector3 Position;
    Engine::Vector3 Velocity;
};

// The character the slingshot launches. It shows the aim pose, then flies its own path in fixed
// sub-steps and moves its kinematic body to it, so the flight is the preview's path; every step
// sweeps the body's capsule to find the first thing it hits and hands the body to the ragdoll
// there; the flight ends when the ragdoll settles (or at once when it refuses, or at the time-out)
// with one SlingshotStuntmanFinished.
class SlingshotStuntman final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotStuntman)

public:
    static constexpr int ReferenceSegmentSearchWindow = 4;
    static constexpr const char* JetpackLayerName = "SlingshotJetpack";

    void Inject(Engine::Injector& injector) override;
    // Outside a scene's container (tests, benchmarks): the services it reads.
    void Use(std::shared_ptr<const SlingshotGameSettings> settings, Engine::SignalBus* bus,
             std::shared_ptr<SlingshotFlightControlService> flightControl,
             std::shared_ptr<ISlingshotJetpackService> jetpack = nullptr);

    // --- called by the shooter
    void Prepare(Engine::Vector3 position);
    void SetAimPose(const SlingshotShotData& aimShot, float aimingNormalized);
    void SetAimingNormalized(float value);
    void Launch(const SlingshotShotData& launchShot);
    void SetFlightControl(float steering, float engagement);
    // The flight's one boost; it starts through the service's ActiveChanged.
    bool TryActivateJetpack();
    void ResetStuntman();
    void PlayTierUpgradeAnimation();

    // The sweep the preview uses: the flight's own.
    bool TryGetFlightHitForPrediction(Engine::Vector3 origin, Engine::Quaternion rotation,
                                      Engine::Vector3 direction, float distance,
                                      Engine::RaycastHit& closestHit) const {
        return TryGetFlightHit(origin, rotation, direction, distance, closestHit);
    }

    // One physics step of a flight, as the fixed step runs it (benchmarks call it directly).
    void TickFlightSteps();

    SlingshotStuntmanState State() const { return State_; }
    Engine::Event<SlingshotStuntmanState>& OnStateChanged() { return OnStateChanged_; }

    // The point the camera, markers and the distance follow.
    Engine::Vector3 FollowPosition() const;
    Engine::Vector3 FlightVelocity() const { return context_.Velocity; }
    float FlightSimulationTime() const { return context_.Time; }
    Engine::Quaternion PredictionLaunchRotation() const { return launchRotation_; }
    Engine::Vector3 RopePouchPosition() const;
    float FlightDuration() const { return flightDuration_; }
    float MaxFlightDuration() const { return maxFlightDuration_; }
    const std::vector<FlightReferenceSample>& ReferenceTrajectory() const { return referenceTrajectory_; }
    bool IsRootCollider(const Engine::Collider& collider) const;
    // Only the body's own collider counts while no ragdoll is active.
    bool IsFinishCollider(const Engine::Collider& collider) const;
    // The end-of-flight factor of flight time.
    float GetFinalFlightSpeedMultiplier() const;
    Bowfolk::ProjectileTrail* Trail() const { return trail_.Get(); }
    SlingshotRagdollController* Ragdoll() const { return ragdoll_.Get(); }

    // --- steering and the jetpack (public for the flight's tests)
    // The pull across the reference path towards the target offset, for a flight-time step.
    Engine::Vector3 GetFlightControlAcceleration(float deltaTime);
    float GetDesiredOffsetVelocity(float currentOffset, float currentOffsetVelocity) const;
    // The nearest point of the reference path, searched a few segments ahead of the last match.
    void GetClosestReferenceFrame(Engine::Vector3 position, bool advanceProgress, Engine::Vector3& closestPosition,
                                  Engine::Vector3& closestVelocity);
    static Engine::Vector3 GetTrajectoryNormal(Engine::Vector3 velocity);
    void HandleJetpackActiveChanged(bool active);
    void BeginJetpackBoost();
    // 0..1; advances the boost's real-time clocks.
    float GetJetpackBoostWeight(float realDeltaTime);
    void CalculateJetpackFlightStep(float deltaTime, float jetpackDeltaTime, Engine::Vector3& nextPosition,
                                    Engine::Vector3& nextVelocity);
    void CompleteJetpackBoost();
    void ResetJetpackBoost();
    bool IsJetpackCollider(const Engine::Collider& collider) const;
    bool IsJetpackBoostActive() const { return isJetpackBoostActive_; }
    bool IsJetpackRecovering() const { return isJetpackRecovering_; }
    Engine::Vector3 JetpackVelocityBonus() const { return jetpackVelocityBonus_; }
    float JetpackTargetBoostSpeed() const { return jetpackTargetBoostSpeed_; }
    float FlightControlTargetOffset() const { return flightControlTargetOffset_; }
    int ReferenceSegmentIndex() const { return referenceSegmentIndex_; }
    FlightContext& Context() { return context_; }
    // Replaces the reference path (tests of the search).
    void SetReferenceTrajectory(std::vector<FlightReferenceSample> samples, int segmentIndex = 0) {
        referenceTrajectory_ = std::move(samples);
        referenceSegmentIndex_ = segmentIndex;
    }
    Engine::GameObject* Jetpack() const { return jetpack_.Get(); }
    SlingshotStuntmanUpgradeCloth* UpgradeCloth() const { return upgradeCloth_.Get(); }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetState(SlingshotStuntmanState state);
    void ConfigureRootForFlight();
    void ResetToLaunchPosition();
    void TeleportToContext();
    void ApplyContextMovement();
    void ResetAimingNormalized();
    void BuildReferenceTrajectory();
    void TickFlight(float deltaTime, float jetpackDeltaTime);
    void OrientContextAlong(Engine::Vector3 velocity);
    void UpdateFlightNormalized();
    bool TryGetFlightHit(Engine::Vector3 origin, Engine::Quaternion rotation, Engine::Vector3 direction,
                         float distance, Engine::RaycastHit& closestHit) const;
    bool IsOwnOrJetpack(const Engine::Collider& collider) const;
    void EnterRagdoll(const Engine::RaycastHit& hit);
    void FinishFlight();
    void HandleRagdollSettled();
    bool IsRagdollPhysicsDriven() const;
    void StopFlightSound();
    void PlaySound(const std::shared_ptr<Bowfolk::SoundData>& sound);
    void PlayTaptic(const std::shared_ptr<const Bowfolk::TapticSettings>& taptic);
    void LoadFeedback();
    void SubscribeJetpack();
    void BeginJetpackRecovery();
    bool InitializeJetpackView();
    void ResetJetpackView();
    void ActivateJetpackView();
    void DetachJetpackView();
    void RestoreJetpackAttachment();
    void HoldJetpackBody(bool dynamic);
    void SetJetpackEffectsPlaying(bool playing);

    bool HasAnimatorParameter(int32_t hash, int type) const;
    void SetAnimatorBool(int32_t hash, bool value);
    void SetAnimatorFloat(int32_t hash, float value);
    void SetAnimatorTrigger(int32_t hash);

    // Injected.
    std::shared_ptr<const SlingshotGameSettings> Settings_;
    Engine::SignalBus* SignalBus_ = nullptr;
    std::shared_ptr<SlingshotFlightControlService> FlightControl_;
    std::shared_ptr<ISlingshotJetpackService> Jetpack_;

    // Set on the template.
    Engine::Ref<Engine::CapsuleCollider> rootCapsule_;
    Engine::Ref<Engine::Rigidbody> rootBody_;
    Engine::Ref<Engine::Transform> ropePouchAnchor_;
    Engine::Ref<Bowfolk::ProjectileTrail> trail_;
    Engine::Ref<Engine::GameObject> jetpack_;
    std::vector<Engine::Ref<Engine::ParticleSystem>> jetpackEffects_;
    Engine::Ref<Engine::Rigidbody> jetpackRigidbody_;
    Engine::Ref<Engine::Collider> jetpackCollider_;

    // Found when created.
    Engine::Ref<Engine::Collider> rootCollider_;
    Engine::Ref<Engine::Animator> animator_;
    Engine::Ref<SlingshotRagdollController> ragdoll_;
    Engine::Connection ragdollSettled_;
    Engine::Ref<SlingshotStuntmanUpgradeCloth> upgradeCloth_;
    Engine::Connection jetpackActiveChanged_;

    // Where the jetpack sits on the body, so a detached one can be put back.
    Engine::Ref<Engine::Transform> jetpackInitialParent_;
    Engine::Vector3 jetpackInitialLocalPosition_;
    Engine::Quaternion jetpackInitialLocalRotation_ = Engine::Quaternion::identity();
    Engine::Vector3 jetpackInitialLocalScale_ = Engine::Vector3::one();
    bool isJetpackViewInitialized_ = false;
    bool isJetpackDetached_ = false;

    // The boost: real-time clocks of the ramp in and out, and the velocity it laid on the base
    // motion last step.
    bool isJetpackBoostActive_ = false;
    bool isJetpackRecovering_ = false;
    Engine::Vector3 jetpackVelocityBonus_;
    float jetpackBoostRealTime_ = 0.0f;
    float jetpackRecoveryRealTime_ = 0.0f;
    float jetpackTargetBoostSpeed_ = 0.0f;

    SlingshotStuntmanState State_ = SlingshotStuntmanState::Ready;
    FlightContext context_;
    FlightContext referenceContext_;
    std::vector<FlightReferenceSample> referenceTrajectory_;
    int referenceSegmentIndex_ = 0;
    float flightControlTargetOffset_ = 0.0f;
    float flightDuration_ = 0.0f;
    float maxFlightDuration_ = 0.0f;
    Engine::Vector3 launchPosition_;
    Engine::Quaternion launchRotation_ = Engine::Quaternion::identity();
    float aimingNormalized_ = 0.0f;
    float aimingNormalizedTarget_ = 0.0f;
    float aimingNormalizedVelocity_ = 0.0f;

    // Feedback assets, read once from the settings' names.
    bool feedbackLoaded_ = false;
    std::shared_ptr<Bowfolk::SoundData> flightLoopSfx_;
    std::shared_ptr<Bowfolk::SoundData> fallSfx_;
    std::shared_ptr<const Bowfolk::TapticSettings> fallTaptics_;

    Engine::Event<SlingshotStuntmanState> OnStateChanged_;
};

}  // namespace SlingshotGame
