/*
 * Holds the tuning numbers as plain fields with usable defaults and gives readers const properties
 * over them. Values flow one way: the defaults stand first, Visit may overwrite them, and a
 * property works out its result from the fields at the moment it is called. Nothing is cached, so
 * a changed field shows up at the next read. Properties with a body here return the field as it
 * is, except for the attempt numbers; those only declared here are bounded or derived. The flight
 * control service holds the settings through a pointer to const, so loading, editing and attaching
 * a world need a non-const handle.
 */
#pragma once
#include <string>
#include <string_view>

#include "engine/core/fwd.h"
#include "engine/math/animation_curve.h"
#include "engine/math/layer_mask.h"
#include "engine/math/vector3.h"

namespace Engine {
class FieldVisitor;
}

namespace SlingshotGame {

// The slingshot mode's one tuning asset ("Settings/SlingshotGameSettings"): aiming, launch,
// preview, flight, steering, ragdoll, feedback, camera and the attempts at which offers appear.
// Readers use the properties, which clamp a badly edited asset into sound values; the screen
// and gravity properties ask the world on every call, so they follow resizes.
class SlingshotGameSettings {
public:
    // Only the name: nothing in this class opens the asset.
    static constexpr std::string_view kAssetName = "Settings/SlingshotGameSettings";

    // Sets the two trajectory curves; the other tuning fields take their defaults from the
    // initialisers below, so an object that no visitor has touched can already be read.
    SlingshotGameSettings();

    // The world whose screen and physics the derived properties read; without one they read a
    // 1080 x 1920 screen and the standard gravity.
    void UseWorld(Engine::World* world) { world_ = world; }

    // Field kept outside the headers.
    const std::string& LastAttemptBodyPrefab() const { return LastAttemptBodyPrefab_; }
    // Takes the string by value and moves it in, so a temporary is handed over without a copy.
    void SetLastAttemptBodyPrefab(std::string value) { LastAttemptBodyPrefab_ = std::move(value); }

    // Aim.
    float MinPreviewPullNormalized() const { return minPreviewPullNormalized; }
    float MinShotPowerNormalized() const { return minShotPowerNormalized; }
    // In pixels, from the current screen width, so a result kept by the caller goes stale after a
    // resize.
    float MaxScreenPullDistance() const;
    float MinLaunchPowerNormalized() const { return minLaunchPowerNormalized; }
    float MinLaunchSpeed() const { return minLaunchSpeed; }
    // Returned as stored because it anchors the range: MaxLaunchAngle and ReferenceLaunchAngle are
    // both raised to at least this angle.
    float MinLaunchAngle() const { return minLaunchAngle; }
    float MaxLaunchAngle() const;
    float VisualPullMultiplier() const { return visualPullMultiplier; }
    float AimDirectionDecisionThreshold() const { return aimDirectionDecisionThreshold; }
    float AimDirectionChangeTime() const { return aimDirectionChangeTime; }

    // Aim Animation.
    float AimAnimationPullDeltaDeadZone() const { return aimAnimationPullDeltaDeadZone; }
    float AimAnimationSmoothingTime() const { return aimAnimationSmoothingTime; }

    // Trajectory.
    float TrajectoryStep() const { return trajectoryStep; }
    // Step and count come back as stored, so a reader that divides by the step or sizes a buffer
    // by the count has to bound them itself.
    int TrajectoryPointsCount() const { return trajectoryPointsCount; }
    Engine::Vector3 TrajectoryOffset() const { return trajectoryOffset; }
    // The curves are returned by reference into this object: they are valid while the settings
    // live and change with a later edit of the field.
    const Engine::AnimationCurve& TrajectoryTransparencyCurve() const { return trajectoryTransparencyCurve; }
    const Engine::AnimationCurve& TrajectoryScaleCurve() const { return trajectoryScaleCurve; }
    float TrajectoryPreviousAlpha() const { return trajectoryPreviousAlpha; }

    // Flight.
    Engine::Vector3 Gravity() const;
    float CollisionSkin() const { return collisionSkin; }
    float LaunchCollisionIgnoreDuration() const { return launchCollisionIgnoreDuration; }
    float MaxFlightTime() const { return maxFlightTime; }
    // At least 0.1.
    float FlightTimeMultiplier() const;
    Engine::LayerMask CollisionMask() const { return collisionMask; }

    // Casual Flight.
    float MaxHorizontalFlightSpeed() const;
    // The two arc heights form an ordered pair: neither is negative, and the maximum is not below
    // the minimum.
    float MinArcHeight() const;
    float MaxArcHeight() const;
    float DistanceForMaxArcHeight() const;
    float FlightDurationSafetyMargin() const;
    float FinalFlightSlowdownFraction() const;
    float FinalFlightSpeedMultiplier() const;

    // Offers and Ads: attempt numbers, 1 for anything below 2.
    int NoAdsOfferFirstAttempt() const { return AtLeastOne(noAdsOfferFirstAttempt); }
    // An interval is at least 1, so attempts can be divided by it.
    int NoAdsOfferAttemptInterval() const { return AtLeastOne(noAdsOfferAttemptInterval); }
    int InterstitialFirstAttempt() const { return AtLeastOne(interstitialFirstAttempt); }
    int InterstitialAttemptInterval() const { return AtLeastOne(interstitialAttemptInterval); }
    int RewardedUpgradeFirstAttempt() const { return AtLeastOne(rewardedUpgradeFirstAttempt); }
    int NoAdsButtonFirstAttempt() const { return AtLeastOne(noAdsButtonFirstAttempt); }
    // May be 0, which is why it does not go through AtLeastOne.
    int FreeRouletteAttempts() const;

    // Distance Measurement.
    float DistanceMeasurementForwardOffset() const;

    // Balance Calibration.
    float ReferenceDistance() const;
    // A stored angle outside the launch range is brought to the nearer end of it.
    float ReferenceLaunchAngle() const;

    // Flight Control.
    float FlightControlDuration() const;
    // From 0.1 to 1. The flight control service ramps towards it while steering is active and back
    // to 1 afterwards.
    float FlightControlTimeScale() const;
    float FlightControlActivationThreshold() const;
    float FlightControlSlowdownTime() const;
    float FlightControlRecoveryTime() const;
    // The two accelerations and the vertical intent are returned without a bound, unlike the rest
    // of this group.
    float FlightControlUpwardAcceleration() const { return flightControlUpwardAcceleration; }
    float FlightControlDownwardAcceleration() const { return flightControlDownwardAcceleration; }
    float FlightControlMinimumVerticalIntent() const { return flightControlMinimumVerticalIntent; }
    // In pixels and tied to the screen height: a share of 0.15 gives 288 at a height of 1920 and
    // 360 at 2400.
    float FlightControlScreenDistance() const;
    float FlightControlMaxUpwardOffset() const;
    float FlightControlMaxDownwardOffset() const;
    float FlightControlTargetOffsetSpeed() const;
    float FlightControlTargetFollowTime() const;

    // Ragdoll.
    float RagdollInheritedVelocityMultiplier() const { return ragdollInheritedVelocityMultiplier; }
    float RagdollImpactImpulseMultiplier() const { return ragdollImpactImpulseMultiplier; }
    float RagdollSettleDelay() const;
    float RagdollSettleSpeed() const;
    float RagdollSettleAngularSpeed() const;
    float RagdollStillDuration() const;
    // Depends on the settle delay and the still duration, so raising either of them can raise this
    // as well.
    float RagdollMaxDuration() const;

    // Ragdoll Ground Slide.
    float SlideStartImpulse() const;
    float SlideVelocityRetention() const;
    float SlideDeceleration() const;
    float SlideMaxAcceleration() const;
    float SlideMaxDuration() const;
    float SlideMaxSlope() const;
    float SlideFriction() const;
    float SlideLinearDamping() const;

    // Feedback: sound and vibration assets by name, as stored.
    const std::string& AimStartSfx() const { return aimStartSfx; }
    const std::string& LaunchSfx() const { return launchSfx; }
    const std::string& FlightLoopSfx() const { return flightLoopSfx; }
    const std::string& FallSfx() const { return fallSfx; }
    const std::string& CollectSfx() const { return collectSfx; }
    const std::string& AimTaptics() const { return aimTaptics; }
    const std::string& LaunchTaptics() const { return launchTaptics; }
    const std::string& FallTaptics() const { return fallTaptics; }

    // Upgrade Feedback.
    const std::string& UpgradeSfx() const { return upgradeSfx; }
    const std::string& TierUpgradeSfx() const { return tierUpgradeSfx; }
    const std::string& InsufficientFundsSfx() const { return insufficientFundsSfx; }
    const std::string& UpgradeTaptics() const { return upgradeTaptics; }
    const std::string& FailTaptics() const { return failTaptics; }

    // Camera.
    float CameraAimFollow() const { return cameraAimFollow; }
    float CameraMoveTime() const { return cameraMoveTime; }
    float CameraFlightMoveTime() const { return cameraFlightMoveTime; }
    Engine::Vector3 CameraMenuOffset() const { return cameraMenuOffset; }
    Engine::Vector3 CameraAimOffset() const { return cameraAimOffset; }
    Engine::Vector3 CameraFlightOffset() const { return cameraFlightOffset; }
    Engine::Vector3 CameraMenuRotation() const { return cameraMenuRotation; }
    Engine::Vector3 CameraAimRotation() const { return cameraAimRotation; }
    Engine::Vector3 CameraFlightRotation() const { return cameraFlightRotation; }
    Engine::Vector3 CameraFinishedRotation() const { return cameraFinishedRotation; }
    // Not bounded itself, but it is the floor of both camera maximum distances.
    float CameraAimMinDistance() const { return cameraAimMinDistance; }
    float CameraAimMaxDistance() const;
    float CameraFlightMaxDistance() const;
    float CameraFlightGroundFollow() const { return cameraFlightGroundFollow; }
    float CameraFlightGroundFollowTime() const;
    // The fade heights are returned as stored, with no order enforced between start and end.
    float CameraFlightGroundFadeStartHeight() const { return cameraFlightGroundFadeStartHeight; }
    float CameraFlightGroundFadeEndHeight() const { return cameraFlightGroundFadeEndHeight; }
    float CameraFlightGroundBlendTime() const;

    // Fields in the asset's order. Older assets' names load into the new fields; only new names
    // are written.
    void Visit(Engine::FieldVisitor& v);

    // The stored fields, public for the editor-style tools and tests that author an asset.
    float minPreviewPullNormalized = 0.0f;
    // Writing a field directly skips the bounds. They are applied when the property is read, so
    // the field can hold a different number from the one readers get.
    float minShotPowerNormalized = 0.05f;
    // A factor on half the screen width, so 1 means a full pull of 540 pixels on the fallback
    // screen.
    float maxPowerDistanceModifier = 1.0f;
    float minLaunchPowerNormalized = 0.3f;
    float minLaunchSpeed = 8.0f;
    float minLaunchAngle = -10.0f;
    float maxLaunchAngle = 65.0f;
    float visualPullMultiplier = 1.0f;
    float aimDirectionDecisionThreshold = 0.1f;
    float aimDirectionChangeTime = 1.0f;

    float aimAnimationPullDeltaDeadZone = 0.01f;
    float aimAnimationSmoothingTime = 0.12f;

    float trajectoryStep = 0.15f;
    int trajectoryPointsCount = 30;
    Engine::Vector3 trajectoryOffset{0.0f, 1.0f, 0.0f};
    // No initialisers here: the constructor gives both curves their default shape.
    Engine::AnimationCurve trajectoryTransparencyCurve;
    Engine::AnimationCurve trajectoryScaleCurve;
    float trajectoryPreviousAlpha = 0.5f;

    // Multiplies the world's gravity: 1 leaves it unchanged and 0 removes it.
    float gravityMultiplier = 1.0f;
    float collisionSkin = 0.02f;
    float launchCollisionIgnoreDuration = 0.1f;
    float maxFlightTime = 15.0f;
    float flightTimeMultiplier = 2.0f;
    // Starts with all layers, so an asset has to narrow the mask to leave some out.
    Engine::LayerMask collisionMask{Engine::LayerMask::AllLayers};

    float maxHorizontalFlightSpeed = 55.0f;
    float minArcHeight = 8.0f;
    float maxArcHeight = 60.0f;
    float distanceForMaxArcHeight = 250.0f;
    float flightDurationSafetyMargin = 2.0f;
    float finalFlightSlowdownFraction = 0.3f;
    float finalFlightSpeedMultiplier = 0.6f;

    // Numbers below 1 may be stored here; the properties turn them into 1.
    int noAdsOfferFirstAttempt = 1;
    int noAdsOfferAttemptInterval = 5;
    int interstitialFirstAttempt = 2;
    int interstitialAttemptInterval = 1;
    int rewardedUpgradeFirstAttempt = 3;
    int noAdsButtonFirstAttempt = 3;
    int freeRouletteAttempts = 1;

    float distanceMeasurementForwardOffset = 0.0f;

    float referenceDistance = 100.0f;
    float referenceLaunchAngle = 40.0f;

    // Drained by real steps while steering is active: with flight time slowed to 0.5, these 5
    // seconds cover roughly 2.5 seconds of flight.
    float flightControlDuration = 5.0f;
    float flightControlTimeScale = 0.5f;
    float flightControlActivationThreshold = 0.05f;
    // With the slow scale at 0.5, easing in over 0.1 changes the scale by 5 per second, and easing
    // out over 0.2 by 2.5 per second.
    float flightControlSlowdownTime = 0.1f;
    float flightControlRecoveryTime = 0.2f;
    float flightControlUpwardAcceleration = 12.0f;
    float flightControlDownwardAcceleration = 5.0f;
    float flightControlMinimumVerticalIntent = 0.5f;
    float flightControlScreenDistanceNormalized = 0.15f;
    float flightControlMaxUpwardOffset = 2.0f;
    float flightControlMaxDownwardOffset = 2.0f;
    float flightControlTargetOffsetSpeed = 6.0f;
    float flightControlTargetFollowTime = 0.25f;

    float ragdollInheritedVelocityMultiplier = 1.0f;
    float ragdollImpactImpulseMultiplier = 1.0f;
    float ragdollSettleDelay = 0.5f;
    float ragdollSettleSpeed = 0.3f;
    float ragdollSettleAngularSpeed = 1.0f;
    float ragdollStillDuration = 0.4f;
    // The defaults above give a floor of 0.5 plus 0.4, which is 0.9, so 8 is used as it is.
    float ragdollMaxDuration = 8.0f;

    float slideStartImpulse = 5.0f;
    float slideVelocityRetention = 0.85f;
    float slideDeceleration = 8.0f;
    float slideMaxAcceleration = 25.0f;
    float slideMaxDuration = 2.0f;
    // The property limits this to 0 to 80, so a larger entry has no further effect.
    float slideMaxSlope = 45.0f;
    float slideFriction = 0.08f;
    float slideLinearDamping = 0.1f;

    std::string aimStartSfx, launchSfx, flightLoopSfx, fallSfx, collectSfx;
    std::string aimTaptics, launchTaptics, fallTaptics;
    std::string upgradeSfx, tierUpgradeSfx, insufficientFundsSfx, upgradeTaptics, failTaptics;

    float cameraAimFollow = 0.5f;
    float cameraMoveTime = 0.2f;
    float cameraFlightMoveTime = 0.04f;
    Engine::Vector3 cameraMenuOffset{};
    Engine::Vector3 cameraAimOffset{};
    Engine::Vector3 cameraFlightOffset{};
    Engine::Vector3 cameraMenuRotation{};
    Engine::Vector3 cameraAimRotation{};
    Engine::Vector3 cameraFlightRotation{};
    Engine::Vector3 cameraFinishedRotation{};
    // With a minimum of 0 the maxima of 20 and 30 below are used as they are; a minimum of 25
    // would lift the aim maximum to 25 and leave the flight maximum at 30.
    float cameraAimMinDistance = 0.0f;
    float cameraAimMaxDistance = 20.0f;
    float cameraFlightMaxDistance = 30.0f;
    float cameraFlightGroundFollow = 0.5f;
    float cameraFlightGroundFollowTime = 0.35f;
    float cameraFlightGroundFadeStartHeight = 60.0f;
    float cameraFlightGroundFadeEndHeight = 90.0f;
    float cameraFlightGroundBlendTime = 0.35f;

    int upgradesCountToCalculate = 10;
    std::string calculatedUpgradeDistance;

private:
    // A floor of 1: it gives 1 for -3, 0 and 1, and 2 for 2.
    static int AtLeastOne(int value) { return value < 2 ? 1 : value; }
    // Private because readers need only the distances derived from the screen, not its size.
    int ScreenWidth() const;
    int ScreenHeight() const;

    // Private, so outside code uses the accessor pair, while Visit handles it together with the
    // public fields.
    std::string LastAttemptBodyPrefab_;
    // Not owned and not deleted here, so the world has to outlive its use by the settings, or be
    // detached first with UseWorld(nullptr). Visit does not touch it, so loading an asset keeps
    // the attached world.
    Engine::World* world_ = nullptr;
};

}  // namespace SlingshotGame
