/*
 * Turns the stored tuning fields into the values the mode reads, and passes those fields to a
 * visitor that loads or saves them. The property bodies apply a floor, a range or a limit taken
 * from another field, and they do so on each call without writing back, so the fields keep what
 * was authored. Screen size and gravity come from the attached world, or from fixed fallbacks when
 * there is none. Where one limit depends on another that has its own bound, the property is called
 * instead of the field, which keeps such pairs consistent.
 */
#include "slingshot/gameplay/slingshot_game_settings.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/physics_world.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"

namespace SlingshotGame {

namespace {

// Used only while no world is attached, so the screen-based distances still have a size to work
// from.
constexpr int kFallbackScreenWidth = 1080;
constexpr int kFallbackScreenHeight = 1920;
const Engine::Vector3 kStandardGravity{0.0f, -9.81f, 0.0f};

// The upper bound is applied last and would win if the two were crossed; the callers here pass
// constant bounds in the right order.
float Clamp(float value, float low, float high) {
    return std::min(std::max(value, low), high);
}

// An older asset's name read into the renamed field; when both names are there the new one wins.
template <typename T>
void Renamed(Engine::FieldVisitor& v, std::string_view name, std::string_view oldName, T& value) {
    // The old name matters only while reading. When writing, this block is skipped and just the
    // new name goes out.
    if (v.IsReading() && v.Peek(oldName) == Engine::FieldPresence::Present) {
        if (v.Peek(name) == Engine::FieldPresence::Present)
            Engine::Log::Warning(
                "[SlingshotGameSettings] Both '{}' and its old name '{}' are set; '{}' is used", name,
                oldName, name);
        else
            v.Field(oldName, value);
    }
    // Runs in both directions. With only the old name in the asset, value already holds the old
    // entry here, so this relies on the visitor leaving value alone when the new name is absent.
    v.Field(name, value);
}

}  // namespace

// Both curves start out falling from 1 to 0 over the range 0 to 1, until Visit or a direct edit
// replaces them.
SlingshotGameSettings::SlingshotGameSettings()
    : trajectoryTransparencyCurve(Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f)),
      trajectoryScaleCurve(Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f)) {}

int SlingshotGameSettings::ScreenWidth() const {
    return world_ ? world_->GetOrCreateSystem<Engine::Input>().screenWidth() : kFallbackScreenWidth;
}

int SlingshotGameSettings::ScreenHeight() const {
    return world_ ? world_->GetOrCreateSystem<Engine::Input>().screenHeight() : kFallbackScreenHeight;
}

// Half the screen width times the modifier: on a screen 1080 wide a modifier of 1 gives 540 pixels
// and 0.5 gives 270. The modifier itself is not bounded.
float SlingshotGameSettings::MaxScreenPullDistance() const {
    return maxPowerDistanceModifier * (static_cast<float>(ScreenWidth()) * 0.5f);
}

// Keeps the range from inverting: a minimum of 20 with a stored maximum of 5 gives 20, so the
// range shrinks to a single angle.
float SlingshotGameSettings::MaxLaunchAngle() const {
    return std::max(minLaunchAngle, maxLaunchAngle);
}

// The multiplier scales the whole vector, so a positive one keeps the direction. Without a world,
// a multiplier of 2 gives 19.62 downwards.
Engine::Vector3 SlingshotGameSettings::Gravity() const {
    const Engine::Vector3 global =
        world_ ? world_->GetOrCreateSystem<Engine::PhysicsWorld>().gravity() : kStandardGravity;
    return global * gravityMultiplier;
}

// The floor keeps the multiplier above zero, so a reader can divide by it. A field that is not a
// number also ends at 0.1, because std::max returns its first argument when the comparison is
// false.
float SlingshotGameSettings::FlightTimeMultiplier() const {
    return std::max(0.1f, flightTimeMultiplier);
}

float SlingshotGameSettings::MaxHorizontalFlightSpeed() const {
    return std::max(0.01f, maxHorizontalFlightSpeed);
}
float SlingshotGameSettings::MinArcHeight() const {
    return std::max(0.0f, minArcHeight);
}
// Takes its floor from the MinArcHeight property and not from the field: stored heights of -5 and
// -3 both become 0, while 8 with a stored maximum of 4 gives 8.
float SlingshotGameSettings::MaxArcHeight() const {
    return std::max(MinArcHeight(), maxArcHeight);
}
// Stays above zero, so a distance can be divided by it.
float SlingshotGameSettings::DistanceForMaxArcHeight() const {
    return std::max(0.01f, distanceForMaxArcHeight);
}
float SlingshotGameSettings::FlightDurationSafetyMargin() const {
    return std::max(0.0f, flightDurationSafetyMargin);
}
float SlingshotGameSettings::FinalFlightSlowdownFraction() const {
    return Clamp(finalFlightSlowdownFraction, 0.0f, 1.0f);
}
// The lower bound is 0.05 and not 0, so a speed scaled by this is reduced but not stopped.
float SlingshotGameSettings::FinalFlightSpeedMultiplier() const {
    return Clamp(finalFlightSpeedMultiplier, 0.05f, 1.0f);
}

// Zero is a valid count here, unlike the attempt numbers, which start at 1.
int SlingshotGameSettings::FreeRouletteAttempts() const {
    return std::max(0, freeRouletteAttempts);
}

float SlingshotGameSettings::DistanceMeasurementForwardOffset() const {
    return std::max(0.0f, distanceMeasurementForwardOffset);
}

// Zero passes through, so a reader that divides by this distance has to handle that case.
float SlingshotGameSettings::ReferenceDistance() const {
    return std::max(0.0f, referenceDistance);
}

// The lower bound is tested first: with the bounds crossed the angle is the minimum.
float SlingshotGameSettings::ReferenceLaunchAngle() const {
    if (referenceLaunchAngle < minLaunchAngle) return minLaunchAngle;
    // This bound is already raised to the minimum. With a minimum of 30, a stored maximum of 10
    // and a reference of 40, high is 30 and so is the result.
    const float high = MaxLaunchAngle();
    return referenceLaunchAngle > high ? high : referenceLaunchAngle;
}

// Zero is valid: the flight control service then starts with an empty budget, reports a charge of
// 0 and does not become active.
float SlingshotGameSettings::FlightControlDuration() const {
    return std::max(0.0f, flightControlDuration);
}
// At least 0.1, so slow motion does not bring flight time to a halt; at 1 steering causes no
// slowdown.
float SlingshotGameSettings::FlightControlTimeScale() const {
    return Clamp(flightControlTimeScale, 0.1f, 1.0f);
}
// A threshold of 1 keeps steering from becoming active, because the service clamps engagement to 1
// and needs it to exceed the threshold.
float SlingshotGameSettings::FlightControlActivationThreshold() const {
    return Clamp(flightControlActivationThreshold, 0.0f, 1.0f);
}
// Zero means an instant change: the service then sets the time scale straight to its target. The
// recovery time works the same way.
float SlingshotGameSettings::FlightControlSlowdownTime() const {
    return std::max(0.0f, flightControlSlowdownTime);
}
float SlingshotGameSettings::FlightControlRecoveryTime() const {
    return std::max(0.0f, flightControlRecoveryTime);
}
// The stored number is a share of the screen height: 0.15 of 1920 is 288 pixels. The floor of one
// pixel keeps the distance positive when the share is zero or negative.
float SlingshotGameSettings::FlightControlScreenDistance() const {
    return std::max(1.0f, flightControlScreenDistanceNormalized * static_cast<float>(ScreenHeight()));
}
// Both offsets are magnitudes, so a negative entry becomes 0 and leaves no room in that direction.
float SlingshotGameSettings::FlightControlMaxUpwardOffset() const {
    return std::max(0.0f, flightControlMaxUpwardOffset);
}
float SlingshotGameSettings::FlightControlMaxDownwardOffset() const {
    return std::max(0.0f, flightControlMaxDownwardOffset);
}
float SlingshotGameSettings::FlightControlTargetOffsetSpeed() const {
    return std::max(0.0f, flightControlTargetOffsetSpeed);
}
float SlingshotGameSettings::FlightControlTargetFollowTime() const {
    return std::max(0.01f, flightControlTargetFollowTime);
}

float SlingshotGameSettings::RagdollSettleDelay() const {
    return std::max(0.0f, ragdollSettleDelay);
}
// A body could hardly ever get below a limit of zero, so both settle speeds keep a small positive
// floor.
float SlingshotGameSettings::RagdollSettleSpeed() const {
    return std::max(0.01f, ragdollSettleSpeed);
}
float SlingshotGameSettings::RagdollSettleAngularSpeed() const {
    return std::max(0.01f, ragdollSettleAngularSpeed);
}
float SlingshotGameSettings::RagdollStillDuration() const {
    return std::max(0.1f, ragdollStillDuration);
}
// Not shorter than the settle delay plus the still time, so the limit cannot cut in before a body
// had the time to settle. With 0.5 and 0.4, a stored maximum of 0.6 is raised to 0.9.
float SlingshotGameSettings::RagdollMaxDuration() const {
    return std::max(RagdollSettleDelay() + RagdollStillDuration(), ragdollMaxDuration);
}

float SlingshotGameSettings::SlideStartImpulse() const {
    return std::max(0.0f, slideStartImpulse);
}
// Capped at 1, so the retained velocity cannot exceed the incoming one.
float SlingshotGameSettings::SlideVelocityRetention() const {
    return Clamp(slideVelocityRetention, 0.0f, 1.0f);
}
float SlingshotGameSettings::SlideDeceleration() const {
    return std::max(0.0f, slideDeceleration);
}
float SlingshotGameSettings::SlideMaxAcceleration() const {
    return std::max(0.0f, slideMaxAcceleration);
}
float SlingshotGameSettings::SlideMaxDuration() const {
    return std::max(0.0f, slideMaxDuration);
}
float SlingshotGameSettings::SlideMaxSlope() const {
    return Clamp(slideMaxSlope, 0.0f, 80.0f);
}
float SlingshotGameSettings::SlideFriction() const {
    return Clamp(slideFriction, 0.0f, 1.0f);
}
float SlingshotGameSettings::SlideLinearDamping() const {
    return std::max(0.0f, slideLinearDamping);
}

// Both camera maximum distances use the aim minimum as their floor, so neither range can invert. A
// minimum of 25 with a stored maximum of 20 gives 25.
float SlingshotGameSettings::CameraAimMaxDistance() const {
    return std::max(cameraAimMinDistance, cameraAimMaxDistance);
}
float SlingshotGameSettings::CameraFlightMaxDistance() const {
    return std::max(cameraAimMinDistance, cameraFlightMaxDistance);
}
// The two ground times stay above zero, so a smoothing step can divide by them.
float SlingshotGameSettings::CameraFlightGroundFollowTime() const {
    return std::max(0.01f, cameraFlightGroundFollowTime);
}
float SlingshotGameSettings::CameraFlightGroundBlendTime() const {
    return std::max(0.01f, cameraFlightGroundBlendTime);
}

// Visits the stored fields and not the properties, so an out-of-range entry is not replaced by its
// bounded value on saving. Each string is the key in the asset: after changing one, existing
// assets are read correctly only if the old key is passed through Renamed.
void SlingshotGameSettings::Visit(Engine::FieldVisitor& v) {
    v.Field("LastAttemptBodyPrefab", LastAttemptBodyPrefab_);

    Renamed(v, "minPreviewPullNormalized", "minPullNormalized", minPreviewPullNormalized);
    Renamed(v, "minShotPowerNormalized", "minShotPullNormalized", minShotPowerNormalized);
    v.Field("maxPowerDistanceModifier", maxPowerDistanceModifier);
    v.Field("minLaunchPowerNormalized", minLaunchPowerNormalized);
    v.Field("minLaunchSpeed", minLaunchSpeed);
    v.Field("minLaunchAngle", minLaunchAngle);
    v.Field("maxLaunchAngle", maxLaunchAngle);
    v.Field("visualPullMultiplier", visualPullMultiplier);
    v.Field("aimDirectionDecisionThreshold", aimDirectionDecisionThreshold);
    v.Field("aimDirectionChangeTime", aimDirectionChangeTime);

    v.Field("aimAnimationPullDeltaDeadZone", aimAnimationPullDeltaDeadZone);
    v.Field("aimAnimationSmoothingTime", aimAnimationSmoothingTime);

    v.Field("trajectoryStep", trajectoryStep);
    v.Field("trajectoryPointsCount", trajectoryPointsCount);
    v.Field("trajectoryOffset", trajectoryOffset);
    v.Field("trajectoryTransparencyCurve", trajectoryTransparencyCurve);
    v.Field("trajectoryScaleCurve", trajectoryScaleCurve);
    v.Field("trajectoryPreviousAlpha", trajectoryPreviousAlpha);

    v.Field("gravityMultiplier", gravityMultiplier);
    v.Field("collisionSkin", collisionSkin);
    v.Field("launchCollisionIgnoreDuration", launchCollisionIgnoreDuration);
    v.Field("maxFlightTime", maxFlightTime);
    v.Field("flightTimeMultiplier", flightTimeMultiplier);
    v.Field("collisionMask", collisionMask);

    v.Field("maxHorizontalFlightSpeed", maxHorizontalFlightSpeed);
    v.Field("minArcHeight", minArcHeight);
    v.Field("maxArcHeight", maxArcHeight);
    v.Field("distanceForMaxArcHeight", distanceForMaxArcHeight);
    v.Field("flightDurationSafetyMargin", flightDurationSafetyMargin);
    v.Field("finalFlightSlowdownFraction", finalFlightSlowdownFraction);
    v.Field("finalFlightSpeedMultiplier", finalFlightSpeedMultiplier);

    v.Field("noAdsOfferFirstAttempt", noAdsOfferFirstAttempt);
    v.Field("noAdsOfferAttemptInterval", noAdsOfferAttemptInterval);
    v.Field("interstitialFirstAttempt", interstitialFirstAttempt);
    v.Field("interstitialAttemptInterval", interstitialAttemptInterval);
    v.Field("rewardedUpgradeFirstAttempt", rewardedUpgradeFirstAttempt);
    v.Field("noAdsButtonFirstAttempt", noAdsButtonFirstAttempt);
    v.Field("freeRouletteAttempts", freeRouletteAttempts);

    v.Field("distanceMeasurementForwardOffset", distanceMeasurementForwardOffset);

    v.Field("referenceDistance", referenceDistance);
    v.Field("referenceLaunchAngle", referenceLaunchAngle);

    v.Field("flightControlDuration", flightControlDuration);
    v.Field("flightControlTimeScale", flightControlTimeScale);
    // An asset that holds only the old key with 0.1 gives an activation threshold of 0.1, and the
    // next save writes it under the new key.
    Renamed(v, "flightControlActivationThreshold", "flightControlSlowdownThreshold",
            flightControlActivationThreshold);
    v.Field("flightControlSlowdownTime", flightControlSlowdownTime);
    v.Field("flightControlRecoveryTime", flightControlRecoveryTime);
    v.Field("flightControlUpwardAcceleration", flightControlUpwardAcceleration);
    v.Field("flightControlDownwardAcceleration", flightControlDownwardAcceleration);
    v.Field("flightControlMinimumVerticalIntent", flightControlMinimumVerticalIntent);
    v.Field("flightControlScreenDistanceNormalized", flightControlScreenDistanceNormalized);
    v.Field("flightControlMaxUpwardOffset", flightControlMaxUpwardOffset);
    v.Field("flightControlMaxDownwardOffset", flightControlMaxDownwardOffset);
    v.Field("flightControlTargetOffsetSpeed", flightControlTargetOffsetSpeed);
    v.Field("flightControlTargetFollowTime", flightControlTargetFollowTime);

    v.Field("ragdollInheritedVelocityMultiplier", ragdollInheritedVelocityMultiplier);
    v.Field("ragdollImpactImpulseMultiplier", ragdollImpactImpulseMultiplier);
    v.Field("ragdollSettleDelay", ragdollSettleDelay);
    v.Field("ragdollSettleSpeed", ragdollSettleSpeed);
    v.Field("ragdollSettleAngularSpeed", ragdollSettleAngularSpeed);
    v.Field("ragdollStillDuration", ragdollStillDuration);
    v.Field("ragdollMaxDuration", ragdollMaxDuration);

    v.Field("slideStartImpulse", slideStartImpulse);
    v.Field("slideVelocityRetention", slideVelocityRetention);
    v.Field("slideDeceleration", slideDeceleration);
    v.Field("slideMaxAcceleration", slideMaxAcceleration);
    v.Field("slideMaxDuration", slideMaxDuration);
    v.Field("slideMaxSlope", slideMaxSlope);
    v.Field("slideFriction", slideFriction);
    v.Field("slideLinearDamping", slideLinearDamping);

    v.Field("aimStartSfx", aimStartSfx);
    v.Field("launchSfx", launchSfx);
    v.Field("flightLoopSfx", flightLoopSfx);
    v.Field("fallSfx", fallSfx);
    v.Field("collectSfx", collectSfx);
    v.Field("aimTaptics", aimTaptics);
    v.Field("launchTaptics", launchTaptics);
    v.Field("fallTaptics", fallTaptics);

    v.Field("upgradeSfx", upgradeSfx);
    v.Field("tierUpgradeSfx", tierUpgradeSfx);
    v.Field("insufficientFundsSfx", insufficientFundsSfx);
    v.Field("upgradeTaptics", upgradeTaptics);
    v.Field("failTaptics", failTaptics);

    v.Field("cameraAimFollow", cameraAimFollow);
    v.Field("cameraMoveTime", cameraMoveTime);
    v.Field("cameraFlightMoveTime", cameraFlightMoveTime);
    v.Field("cameraMenuOffset", cameraMenuOffset);
    v.Field("cameraAimOffset", cameraAimOffset);
    v.Field("cameraFlightOffset", cameraFlightOffset);
    v.Field("cameraMenuRotation", cameraMenuRotation);
    v.Field("cameraAimRotation", cameraAimRotation);
    v.Field("cameraFlightRotation", cameraFlightRotation);
    v.Field("cameraFinishedRotation", cameraFinishedRotation);
    v.Field("cameraAimMinDistance", cameraAimMinDistance);
    v.Field("cameraAimMaxDistance", cameraAimMaxDistance);
    v.Field("cameraFlightMaxDistance", cameraFlightMaxDistance);
    v.Field("cameraFlightGroundFollow", cameraFlightGroundFollow);
    v.Field("cameraFlightGroundFollowTime", cameraFlightGroundFollowTime);
    v.Field("cameraFlightGroundFadeStartHeight", cameraFlightGroundFadeStartHeight);
    v.Field("cameraFlightGroundFadeEndHeight", cameraFlightGroundFadeEndHeight);
    v.Field("cameraFlightGroundBlendTime", cameraFlightGroundBlendTime);

    // These two have no property; they are reached through the public fields.
    v.Field("upgradesCountToCalculate", upgradesCountToCalculate);
    v.Field("calculatedUpgradeDistance", calculatedUpgradeDistance);
}

}  // namespace SlingshotGame
