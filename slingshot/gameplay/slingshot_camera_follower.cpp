/*
 * Moves the gameplay camera each late step according to a state: menu, aim, flight or finished.
 * Level signals and shooter events change the state and set the starting distance; TickLate then
 * combines a target point, an offset, a rotation and a distance for that state into one desired
 * pose and eases the camera towards it. In flight the target is also drawn towards the ground
 * below the character, using smoothed values that carry over between frames and are cleared when a
 * menu, aim or flight begins through its own method.
 */
#include "slingshot/gameplay/slingshot_camera_follower.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "framework/commands/provider.h"
#include "slingshot/contracts/i_slingshot_level_area.h"
#include "slingshot/contracts/i_slingshot_level_area_parent.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/gameplay/slingshot_shooter.h"
#include "slingshot/gameplay/slingshot_stuntman.h"

namespace SlingshotGame {

namespace {

using Engine::Quaternion;
using Engine::Vector3;

constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void SlingshotCameraFollower::Inject(Engine::Injector& injector) {
    Services s;
    // Each of these lookups may find nothing, so the methods below test a service before use and
    // fall back to neutral values.
    s.LevelParentProvider = injector.TryGet<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>>();
    s.Shooter = injector.TryGet<Thornvale::Core::IProvider<SlingshotShooter>>();
    s.Settings = injector.TryGet<SlingshotGameSettings>();
    s.SignalBus = &injector.container().signalBus();
    services_ = std::move(s);
}

void SlingshotCameraFollower::Awake() {
    Engine::Camera* camera = gameObject().GetComponent<Engine::Camera>();
    // A camera on this object takes precedence over the world's main one.
    gameplayCamera_ = camera ? camera : Engine::Camera::main(world());
    groundMask_ = world().GetOrCreateSystem<Engine::PhysicsWorld>().layers().GetMask({"Ground"});
}

void SlingshotCameraFollower::Start() {
    if (Engine::SignalBus* bus = services_.SignalBus) {
        // The handlers capture this, so the subscriptions are kept as members and dropped in
        // OnDestroy.
        subscriptions_.push_back(
            bus->Subscribe<SlingshotSwitchToMenu>([this](const SlingshotSwitchToMenu&) { ShowMenu(); }));
        subscriptions_.push_back(
            bus->Subscribe<SlingshotLevelStarted>([this](const SlingshotLevelStarted&) { ShowAim(); }));
    }
    // May find no shooter yet; LateUpdate tries again until one is there.
    SubscribeShooter();
    ResetAimDistance();
    started_ = true;
}

void SlingshotCameraFollower::OnDestroy() {
    subscriptions_.clear();
    shooterSubscriptions_.clear();
}

void SlingshotCameraFollower::SubscribeShooter() {
    SlingshotShooter* shooter = Shooter();
    // Returning early for the same shooter keeps its events from being handled twice. For a
    // different one, the old subscriptions are cleared first.
    if (!shooter || subscribedShooter_.Get() == shooter) return;
    shooterSubscriptions_.clear();
    subscribedShooter_ = shooter;
    shooterSubscriptions_.push_back(
        shooter->OnLaunched().Subscribe([this](const SlingshotShotData& shot) { BeginFlight(shot); }));
    shooterSubscriptions_.push_back(shooter->OnStateChanged().Subscribe(
        [this](SlingshotShooterState state) { HandleShooterStateChanged(state); }));
}

SlingshotShooter* SlingshotCameraFollower::Shooter() const {
    return services_.Shooter ? services_.Shooter->instance() : nullptr;
}

SlingshotStuntman* SlingshotCameraFollower::Stuntman() const {
    // Looked up on every call and not stored, so a change of live level is picked up at once. Any
    // missing link in the chain gives null.
    ISlingshotLevelAreaParent* parent =
        services_.LevelParentProvider ? services_.LevelParentProvider->instance() : nullptr;
    ISlingshotLevelArea* level = parent ? parent->LiveArea() : nullptr;
    return level ? level->LevelStuntman() : nullptr;
}

// --- states

void SlingshotCameraFollower::ResetGroundFollow() {
    groundWeight_ = 0.0f;
    groundWeightVelocity_ = 0.0f;
    groundHeight_ = 0.0f;
    groundHeightVelocity_ = 0.0f;
    // With this cleared, the next ground hit sets the height directly instead of easing up from 0.
    hasGroundHeight_ = false;
}

void SlingshotCameraFollower::ResetAimDistance() {
    ResetGroundFollow();
    // Both distances start at the aim minimum, so a state that reads flightStartDistance_ before
    // any launch still gets a usable value.
    aimDistance_ = flightStartDistance_ =
        services_.Settings ? services_.Settings->CameraAimMinDistance() : 0.0f;
    flightReferenceDuration_ = 0.0f;
}

void SlingshotCameraFollower::ShowMenu() {
    cameraState_ = CameraState::Menu;
    ResetAimDistance();
}

void SlingshotCameraFollower::ShowAim() {
    cameraState_ = CameraState::Aim;
    ResetAimDistance();
}

float SlingshotCameraFollower::GetFlightReferenceDuration(const SlingshotShotData& shot) {
    const float g = std::abs(shot.Gravity().y);
    if (!(g > kEpsilon)) return 0.0f;
    // Time back to launch height, but at least 0.1 seconds so a flat shot still has a duration to
    // divide by. Upward speed 10 under gravity 10 gives 2, and speed 0 gives 0.1. A result of 0
    // tells GetFlightDistance to hold the starting distance.
    const float duration = std::max(0.1f, 2.0f * std::max(0.0f, shot.Velocity().y) / g);
    return std::isfinite(duration) ? duration : 0.0f;
}

void SlingshotCameraFollower::BeginFlight(const SlingshotShotData& shot) {
    cameraState_ = CameraState::Flight;
    ResetGroundFollow();
    // Taken while the shooter still aims, so it keeps the launch's pull.
    aimDistance_ = flightStartDistance_ = GetAimDistance();
    flightReferenceDuration_ = GetFlightReferenceDuration(shot);
}

void SlingshotCameraFollower::HandleShooterStateChanged(SlingshotShooterState state) {
    switch (state) {
        case SlingshotShooterState::Ready:
        case SlingshotShooterState::Aiming:
            // Shooter events do not leave the menu for aiming; that takes ShowAim, through the
            // level start signal.
            if (cameraState_ != CameraState::Menu) cameraState_ = CameraState::Aim;
            break;
        case SlingshotShooterState::Flying:
            // OnLaunched may have begun this flight already. Beginning it again once the shooter
            // has left Aiming would count the pull as 0 and lose the launch distance, so this is
            // only a fallback for a launch event that did not arrive.
            if (cameraState_ != CameraState::Flight) {
                if (const SlingshotShooter* shooter = Shooter()) BeginFlight(shooter->CurrentShot());
            }
            break;
        case SlingshotShooterState::Finished:
            cameraState_ = CameraState::Finished;
            break;
    }
}

// --- distances

float SlingshotCameraFollower::GetAimDistance() const {
    const SlingshotGameSettings* settings = services_.Settings.get();
    if (!settings) return 0.0f;
    const SlingshotShooter* shooter = Shooter();
    float pull =
        shooter && shooter->State() == SlingshotShooterState::Aiming ? shooter->CurrentShot().Pull01() : 0.0f;
    // Must come before the clamp, which does not turn a NaN into a number.
    if (!std::isfinite(pull)) pull = 0.0f;
    const float min = settings->CameraAimMinDistance();
    // With a minimum of 10 and a maximum of 20, half a pull gives 15.
    return min + std::clamp(pull, 0.0f, 1.0f) * (settings->CameraAimMaxDistance() - min);
}

float SlingshotCameraFollower::GetFlightDistance() const {
    if (flightReferenceDuration_ <= kEpsilon) return flightStartDistance_;
    const SlingshotStuntman* stuntman = Stuntman();
    const float time = stuntman ? stuntman->FlightSimulationTime() : 0.0f;
    const float u = std::clamp(time / flightReferenceDuration_, 0.0f, 1.0f);
    const float maxDistance = services_.Settings ? services_.Settings->CameraFlightMaxDistance() : 0.0f;
    // Keeps the peak from falling below the start, so the camera does not move closer in
    // mid-flight when the aim distance already exceeds the flight maximum.
    const float peak = std::max(flightStartDistance_, maxDistance);
    // Rises in a straight line to the peak at half time and falls back the same way. With start
    // 10, peak 30 and duration 2, the distance is 20 at 0.5 seconds, 30 at 1, 20 at 1.5, and 10
    // from 2 onwards.
    if (u <= 0.5f) return flightStartDistance_ + (peak - flightStartDistance_) * (u / 0.5f);
    return peak + (flightStartDistance_ - peak) * ((u - 0.5f) / 0.5f);
}

float SlingshotCameraFollower::GetStateDistance() const {
    switch (cameraState_) {
        case CameraState::Menu:
            return 0.0f;
        case CameraState::Aim:
            return GetAimDistance();
        case CameraState::Flight: {
            const SlingshotStuntman* stuntman = Stuntman();
            // A ragdoll drops the time-based curve and returns to the launch distance; the easing
            // in TickLate hides the jump.
            if (stuntman && stuntman->State() == SlingshotStuntmanState::Ragdoll) return flightStartDistance_;
            return GetFlightDistance();
        }
        case CameraState::Finished:
            return flightStartDistance_;
    }
    return 0.0f;
}

// --- pose

Vector3 SlingshotCameraFollower::GetStateOffset() const {
    const SlingshotGameSettings* settings = services_.Settings.get();
    if (!settings) return {};
    switch (cameraState_) {
        case CameraState::Menu:
            return settings->CameraMenuOffset();
        case CameraState::Aim:
            return settings->CameraAimOffset();
        // Flight and Finished share this offset and differ only in rotation.
        default:
            return settings->CameraFlightOffset();
    }
}

Quaternion SlingshotCameraFollower::GetStateRotation() const {
    const SlingshotGameSettings* settings = services_.Settings.get();
    if (!settings) return Quaternion::identity();
    switch (cameraState_) {
        case CameraState::Menu:
            return Quaternion::Euler(settings->CameraMenuRotation());
        case CameraState::Aim:
            return Quaternion::Euler(settings->CameraAimRotation());
        case CameraState::Flight:
            return Quaternion::Euler(settings->CameraFlightRotation());
        case CameraState::Finished:
            return Quaternion::Euler(settings->CameraFinishedRotation());
    }
    return Quaternion::identity();
}

Vector3 SlingshotCameraFollower::GetTargetPosition() {
    const SlingshotShooter* shooter = Shooter();
    const SlingshotStuntman* stuntman = Stuntman();
    // Without a shooter the target is this object's own position.
    const Vector3 launch = shooter ? shooter->LaunchPosition() : transform().position();
    switch (cameraState_) {
        case CameraState::Flight:
        case CameraState::Finished:
            return stuntman ? GetFlightTargetPosition(stuntman->FollowPosition(), frameDeltaTime_) : launch;
        case CameraState::Aim:
            if (shooter && stuntman && shooter->State() == SlingshotShooterState::Aiming) {
                const float follow =
                    services_.Settings ? std::clamp(services_.Settings->CameraAimFollow(), 0.0f, 1.0f) : 0.0f;
                // Follow 0 keeps the target at the launch point, 1 puts it on the character, and
                // 0.25 moves it a quarter of the way.
                return launch + (stuntman->FollowPosition() - launch) * follow;
            }
            return launch;
        case CameraState::Menu:
            return launch;
    }
    return launch;
}

Vector3 SlingshotCameraFollower::GetFlightTargetPosition(Vector3 position, float deltaTime) {
    const SlingshotGameSettings* settings = services_.Settings.get();
    // Leaves before the smoothed ground values are touched, since one bad number would stay in
    // them for later frames. TickLate then skips the frame.
    if (!IsFinite(position)) return position;
    Engine::RaycastHit hit;
    auto& physics = world().GetOrCreateSystem<Engine::PhysicsWorld>();
    // The ray starts above the character, so ground level with it or slightly above it is still
    // found.
    const bool found =
        physics.Raycast(position + Vector3{0.0f, GroundRaycastStartHeight, 0.0f}, Vector3::down(), hit,
                        GroundRaycastDistance, groundMask_, Engine::QueryTriggerInteraction::Ignore);
    // Stays 0 when no ground is hit, so the pull towards the ground fades out instead of stopping
    // at once.
    float targetWeight = 0.0f;
    if (found) {
        const float groundY = hit.point.y;
        const float followTime = settings ? settings->CameraFlightGroundFollowTime() : 0.35f;
        if (hasGroundHeight_) {
            // SmoothDamp updates the velocity passed to it, so the same member must be handed back
            // each frame.
            groundHeight_ = Engine::Mathf::SmoothDamp(groundHeight_, groundY, groundHeightVelocity_,
                                                      followTime, kNoSpeedLimit, deltaTime);
        } else {
            groundHeight_ = groundY;
            hasGroundHeight_ = true;
        }
        const float end =
            std::clamp(settings ? settings->CameraFlightGroundFadeEndHeight() : 90.0f, 0.01f, 99.0f);
        // Together the two clamps keep start at least about 0.01 below end whatever the settings
        // say, which keeps the division below away from zero.
        const float start =
            std::clamp(settings ? settings->CameraFlightGroundFadeStartHeight() : 60.0f, 0.0f, end - 0.01f);
        float u = start == end ? 0.0f : (position.y - groundY - start) / (end - start);
        if (u < 0.0f) u = 0.0f;
        u = std::min(u, 1.0f);
        const float follow = settings ? settings->CameraFlightGroundFollow() : 0.0f;
        // A smooth step from full follow to none. With the fade running from 60 to 90, heights up
        // to 60 above ground use all of follow, 75 gives u = 0.5 and half of it, and 90 or more
        // gives 0.
        targetWeight = follow * (1.0f - (3.0f * u * u - 2.0f * u * u * u));
    }
    const float blendTime = settings ? settings->CameraFlightGroundBlendTime() : 0.35f;
    groundWeight_ = Engine::Mathf::SmoothDamp(groundWeight_, targetWeight, groundWeightVelocity_, blendTime,
                                              kNoSpeedLimit, deltaTime);
    if (!hasGroundHeight_) return position;
    // Only the height changes. A character at 50 over ground at 10 with weight 0.5 gives a target
    // height of 30. After the ray stops hitting, the last known ground height is used while the
    // weight dies away.
    return position + Vector3{0.0f, (groundHeight_ - position.y) * groundWeight_, 0.0f};
}

bool SlingshotCameraFollower::IsCharacterAirborneOrRagdoll() const {
    const SlingshotStuntman* stuntman = Stuntman();
    if (!stuntman) return false;
    return stuntman->State() == SlingshotStuntmanState::Flying ||
           stuntman->State() == SlingshotStuntmanState::Ragdoll;
}

// --- the late step

void SlingshotCameraFollower::LateUpdate() {
    // Waits for Start, so that the first subscription is made there.
    if (started_ && !subscribedShooter_.Get()) SubscribeShooter();
    TickLate(world().time().deltaTime());
}

void SlingshotCameraFollower::TickLate(float deltaTime) {
    Engine::Camera* camera = gameplayCamera_.Get();
    if (!camera) return;
    // The layer names may arrive after the camera was made.
    if (groundMask_ == 0)
        groundMask_ = world().GetOrCreateSystem<Engine::PhysicsWorld>().layers().GetMask({"Ground"});
    // Set before GetTargetPosition, which passes it on to the ground smoothing.
    frameDeltaTime_ = deltaTime;
    // Call this once per tick: in flight it advances the ground smoothing, so a second call would
    // move it twice.
    const Vector3 target = GetTargetPosition();
    const Quaternion rotation = GetStateRotation();
    const float distance = GetStateDistance();
    // Backs away from the target against the view direction: the rotation turns (0, 0, -1) into
    // the camera's backward axis, scaled by distance.
    const Vector3 desired = target + GetStateOffset() + (rotation * Vector3{0.0f, 0.0f, -1.0f}) * distance;
    // Keeps the last good pose and leaves the follow velocity as it was.
    if (!IsFinite(desired)) return;
    Engine::Transform& t = camera->transform();
    if (cameraState_ == CameraState::Menu) {
        t.SetPositionAndRotation(desired, rotation);
        // The menu pose is set without easing, so the velocity is cleared too; otherwise speed
        // left from an earlier flight would carry into the next aim.
        followVelocity_ = {};
        return;
    }
    const SlingshotGameSettings* settings = services_.Settings.get();
    const float smoothing = settings ? (IsCharacterAirborneOrRagdoll() ? settings->CameraFlightMoveTime()
                                                                       : settings->CameraMoveTime())
                                     : 0.0f;
    const Vector3 position =
        Vector3::SmoothDamp(t.position(), desired, followVelocity_, smoothing, kNoSpeedLimit, deltaTime);
    // The exponential makes the turn independent of frame rate: a step of 0.1 with smoothing 0.2
    // covers 1 - exp(-0.5), about 39 percent, and two steps of 0.05 cover the same. A smoothing
    // time of zero takes the rotation directly and avoids the division.
    const Quaternion smoothed =
        smoothing <= kEpsilon
            ? rotation
            : Quaternion::Slerp(t.rotation(), rotation, 1.0f - std::exp(-deltaTime / smoothing));
    t.SetPositionAndRotation(position, smoothed);
}

}  // namespace SlingshotGame
