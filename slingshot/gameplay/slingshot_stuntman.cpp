/*
 * Carries one character from its waiting pose through aiming and flight to a ragdoll or a plain
 * stop, with State_ deciding what a fixed step may do. Aiming and flight first write a pose into
 * context_, and the body is then teleported or moved to it, so context_ and not the body is the
 * source of truth. Launch integrates the unsteered path up to the time-out, after which
 * FixedUpdate advances context_ in sub-steps of scaled flight time. A sweep that finds a collider
 * goes to EnterRagdoll, while the time-out and a broken number go to FinishFlight. Settings and
 * services may be null, so they are checked before the work that needs them.
 */
#include "slingshot/gameplay/slingshot_stuntman.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/units/settings_assets.h"
#include "collection/skins/trails/projectile_trail.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/serialization/field_visitor.h"
#include "framework/services/sound_manager.h"
#include "framework/services/taptic_manager.h"
#include "slingshot/contracts/i_slingshot_jetpack_service.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/gameplay/slingshot_ballistics.h"
#include "slingshot/gameplay/slingshot_flight_control_service.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/gameplay/slingshot_ragdoll_controller.h"
#include "slingshot/gameplay/slingshot_shot_data.h"
#include "slingshot/gameplay/slingshot_stuntman_cloth.h"

namespace SlingshotGame {

namespace {

using Engine::Quaternion;
using Engine::Vector3;

// The smallest positive float, so comparisons with it act as a test for zero rather than as a
// tolerance: 1e-30 still counts as more than this.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
constexpr float kFallbackSmoothingTime = 0.12f;
// Kept as ints because HasAnimatorParameter takes its type as an int and casts it back.
constexpr int kBool = static_cast<int>(Engine::AnimatorControllerParameterType::Bool);
constexpr int kFloat = static_cast<int>(Engine::AnimatorControllerParameterType::Float);
constexpr int kTrigger = static_cast<int>(Engine::AnimatorControllerParameterType::Trigger);

const int32_t kAiming = Engine::Animator::StringToHash("Aiming");
const int32_t kAimingNormalized = Engine::Animator::StringToHash("AimingNormalized");
const int32_t kFlightNormalized = Engine::Animator::StringToHash("FlightNormalized");
const int32_t kLaunch = Engine::Animator::StringToHash("Launch");
const int32_t kTierUpgrade = Engine::Animator::StringToHash("TierUpgrade");

// One NaN or infinite component is enough to refuse the whole vector.
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vector3 Scaled(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

}  // namespace

void SlingshotStuntman::Inject(Engine::Injector& injector) {
    Settings_ = injector.TryGet<SlingshotGameSettings>();
    SignalBus_ = &injector.container().signalBus();
    FlightControl_ = injector.TryGet<SlingshotFlightControlService>();
    Jetpack_ = injector.TryGet<ISlingshotJetpackService>();
}

// The old jetpack subscription is dropped before the new service is listened to. Before Awake has
// run nothing is subscribed here, as Awake does it itself.
void SlingshotStuntman::Use(std::shared_ptr<const SlingshotGameSettings> settings, Engine::SignalBus* bus,
                            std::shared_ptr<SlingshotFlightControlService> flightControl,
                            std::shared_ptr<ISlingshotJetpackService> jetpack) {
    Settings_ = std::move(settings);
    SignalBus_ = bus;
    FlightControl_ = std::move(flightControl);
    Jetpack_ = std::move(jetpack);
    jetpackActiveChanged_ = {};
    if (HasAwoken()) SubscribeJetpack();
}

// The connected() test lets both Awake and Use call this without the handler running twice per
// change. The handler captures this, so the connection must not outlive the component.
void SlingshotStuntman::SubscribeJetpack() {
    if (!Jetpack_ || jetpackActiveChanged_.connected()) return;
    jetpackActiveChanged_ = Jetpack_->ActiveChanged().Subscribe([this](bool active) { HandleJetpackActiveChanged(active); });
}

void SlingshotStuntman::Visit(Engine::FieldVisitor& v) {
    v.Field("rootCapsule", rootCapsule_);
    v.Field("rootBody", rootBody_);
    v.Field("ropePouchAnchor", ropePouchAnchor_);
    v.Field("trail", trail_);
    v.Field("jetpack", jetpack_);
    v.Field("jetpackEffects", jetpackEffects_);
    v.Field("jetpackRigidbody", jetpackRigidbody_);
    v.Field("jetpackCollider", jetpackCollider_);
}

void SlingshotStuntman::Awake() {
    // Room for 1023 steps after the first sample, about 20 s at a fixed step of 0.02 s, before the
    // vector has to grow during a launch.
    referenceTrajectory_.reserve(1024);
    rootCollider_ = static_cast<Engine::Collider*>(rootCapsule_.Get());
    animator_ = gameObject().GetComponentInChildren<Engine::Animator>(true);
    if (!trail_.Get()) trail_ = Bowfolk::ProjectileTrail::FindOrCreateInChildren(&gameObject());
    ragdoll_ = gameObject().GetComponent<SlingshotRagdollController>();
    upgradeCloth_ = gameObject().GetComponentInChildren<SlingshotStuntmanUpgradeCloth>(true);
    InitializeJetpackView();
    ResetJetpackView();
    if (SlingshotRagdollController* ragdoll = ragdoll_.Get())
        ragdollSettled_ = ragdoll->Settled().Subscribe([this] { HandleRagdollSettled(); });
    SubscribeJetpack();
    Engine::Rigidbody* body = rootBody_.Get();
    // The pose found here is the launch pose until Prepare gives another position; Prepare leaves
    // the rotation as it is.
    launchPosition_ = body ? body->transform().position() : transform().position();
    launchRotation_ = body ? body->transform().rotation() : transform().rotation();
    context_.Reset(launchPosition_, launchRotation_);
    referenceContext_.Reset(launchPosition_, launchRotation_);
    // The body is moved only in fixed steps, so without interpolation it would appear to stutter
    // in frames drawn between them.
    if (body) body->SetInterpolation(Engine::RigidbodyInterpolation::Interpolate);
}

void SlingshotStuntman::OnDestroy() {
    StopFlightSound();
    if (FlightControl_) FlightControl_->Stop();
    // Unheard first: a boost stopped by the stuntman's going must not move its dying jetpack.
    jetpackActiveChanged_ = {};
    if (Jetpack_) Jetpack_->Stop();
    // This handler captures this too, so a ragdoll settling later must no longer reach it.
    ragdollSettled_ = {};
    // A jetpack that fell away lies at the scene's root: it goes with its stuntman.
    if (Engine::GameObject* jetpack = jetpack_.Get();
        jetpack && isJetpackDetached_ && !jetpack->transform().parent() && !jetpack->IsDestroyPending())
        world().Destroy(jetpack);
}

// The flag is raised before loading, so an asset that fails to load is not tried again at each
// launch. Without settings the flag stays down and a later call can still load.
void SlingshotStuntman::LoadFeedback() {
    if (feedbackLoaded_ || !Settings_) return;
    feedbackLoaded_ = true;
    flightLoopSfx_ = Bowfolk::LoadSettingsSound(world(), Settings_->FlightLoopSfx());
    fallSfx_ = Bowfolk::LoadSettingsSound(world(), Settings_->FallSfx());
    fallTaptics_ = Bowfolk::LoadSettingsTaptic(world(), Settings_->FallTaptics(), "SlingshotStuntman");
}

void SlingshotStuntman::PlaySound(const std::shared_ptr<Bowfolk::SoundData>& sound) {
    if (!sound) return;
    if (Bowfolk::SoundManager* sounds = Bowfolk::SoundManager::Instance(world())) sounds->PlaySound(sound);
}

void SlingshotStuntman::PlayTaptic(const std::shared_ptr<const Bowfolk::TapticSettings>& taptic) {
    if (!taptic) return;
    if (Bowfolk::TapticManager* taptics = Bowfolk::TapticManager::Instance(world())) taptics->Play(taptic);
}

// Resets and OnDestroy come here even when no launch has loaded the loop, hence the test of the
// sound itself.
void SlingshotStuntman::StopFlightSound() {
    if (!Settings_ || !flightLoopSfx_) return;
    if (Bowfolk::SoundManager* sounds = Bowfolk::SoundManager::Instance(world()))
        sounds->StopSound(flightLoopSfx_);
}

// Setting the current state again raises no event. State_ is written before the event, so a
// listener that reads State() sees the new value.
void SlingshotStuntman::SetState(SlingshotStuntmanState state) {
    if (state == State_) return;
    State_ = state;
    OnStateChanged_.Invoke(state);
}

// --- animator: a parameter the controller lacks is left alone

bool SlingshotStuntman::HasAnimatorParameter(int32_t hash, int type) const {
    // Name and type must both match: a trigger called "Aiming" does not pass for the bool.
    const Engine::Animator* animator = animator_.Get();
    return animator &&
           animator->HasParameter(hash, static_cast<Engine::AnimatorControllerParameterType>(type));
}

void SlingshotStuntman::SetAnimatorBool(int32_t hash, bool value) {
    if (HasAnimatorParameter(hash, kBool)) animator_.Get()->SetBool(hash, value);
}

void SlingshotStuntman::SetAnimatorFloat(int32_t hash, float value) {
    if (HasAnimatorParameter(hash, kFloat)) animator_.Get()->SetFloat(hash, value);
}

void SlingshotStuntman::SetAnimatorTrigger(int32_t hash) {
    if (HasAnimatorParameter(hash, kTrigger)) animator_.Get()->SetTrigger(hash);
}

void SlingshotStuntman::PlayTierUpgradeAnimation() {
    SetAnimatorTrigger(kTierUpgrade);
}

// The smoothing velocity is cleared with the value; otherwise the next SmoothDamp would start with
// the speed of the previous aim.
void SlingshotStuntman::ResetAimingNormalized() {
    aimingNormalizedTarget_ = 0.0f;
    aimingNormalizedVelocity_ = 0.0f;
    aimingNormalized_ = 0.0f;
    SetAnimatorFloat(kAimingNormalized, 0.0f);
}

// SetAimingNormalized only sets a target; the shown value eases towards it here once per rendered
// frame. SmoothDamp keeps its speed in aimingNormalizedVelocity_ between calls, and the infinite
// limit leaves that speed uncapped.
void SlingshotStuntman::Update() {
    Engine::Animator* animator = animator_.Get();
    if (!animator || !animator->enabled()) return;
    const float smoothing = Settings_ ? Settings_->AimAnimationSmoothingTime() : kFallbackSmoothingTime;
    aimingNormalized_ = Engine::Mathf::SmoothDamp(
        aimingNormalized_, aimingNormalizedTarget_, aimingNormalizedVelocity_, smoothing,
        std::numeric_limits<float>::infinity(), world().time().deltaTime());
    SetAnimatorFloat(kAimingNormalized, aimingNormalized_);
}

// --- poses

void SlingshotStuntman::Prepare(Vector3 position) {
    // A position that is not finite keeps the previous launch position, and the reset still runs.
    if (Finite(position)) launchPosition_ = position;
    ResetStuntman();
}

// Undoes what a flight leaves behind from whichever state it is called in. The capsule is enabled
// because EnterRagdoll switches it off, and Ready is set last so that listeners find the character
// already back in its launch pose. If the state was Ready already, no event is raised.
void SlingshotStuntman::ResetStuntman() {
    StopFlightSound();
    if (FlightControl_) FlightControl_->Stop();
    if (Jetpack_) Jetpack_->ResetForShot();
    ResetJetpackBoost();
    ResetJetpackView();
    flightControlTargetOffset_ = 0.0f;
    flightDuration_ = 0.0f;
    maxFlightDuration_ = 0.0f;
    if (Bowfolk::ProjectileTrail* trail = trail_.Get()) trail->ResetHidden();
    if (SlingshotRagdollController* ragdoll = ragdoll_.Get()) ragdoll->ResetToAnimated();
    ConfigureRootForFlight();
    if (Engine::Collider* collider = rootCollider_.Get()) collider->SetEnabled(true);
    if (Engine::Animator* animator = animator_.Get()) {
        // Update skips a disabled animator, so it has to be on again for the next aim to show.
        animator->SetEnabled(true);
        SetAnimatorBool(kAiming, false);
        ResetAimingNormalized();
        SetAnimatorFloat(kFlightNormalized, 0.0f);
    }
    ResetToLaunchPosition();
    SetState(SlingshotStuntmanState::Ready);
}

void SlingshotStuntman::ConfigureRootForFlight() {
    Engine::Rigidbody* body = rootBody_.Get();
    if (!body) return;
    // Left-over motion is cleared while the body is still dynamic. After the switch to kinematic
    // below this test would fail and the velocities would stay.
    if (!body->isKinematic()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    body->SetUseGravity(false);
    body->SetIsKinematic(true);
}

// Clears more than the pose: both contexts lose their velocity, gravity and time, and the
// reference path is emptied along with its search index.
void SlingshotStuntman::ResetToLaunchPosition() {
    context_.Reset(launchPosition_, launchRotation_);
    referenceContext_.Reset(launchPosition_, launchRotation_);
    referenceTrajectory_.clear();
    referenceSegmentIndex_ = 0;
    TeleportToContext();
}

// Puts the body at the context's pose at once. Used where the motion is broken off, such as a
// reset, a launch, a hit or the time-out, so that it is not drawn gliding from the old place.
void SlingshotStuntman::TeleportToContext() {
    if (!Finite(context_.Position)) return;
    if (Engine::Rigidbody* body = rootBody_.Get()) {
        body->SetPosition(context_.Position);
        body->SetRotation(context_.Rotation);
    } else {
        transform().SetPositionAndRotation(context_.Position, context_.Rotation);
    }
}

// The counterpart for continuous motion: MovePosition and MoveRotation carry the body there over
// the physics step, which lets interpolation smooth it. Without a body the transform is set
// directly.
void SlingshotStuntman::ApplyContextMovement() {
    if (!Finite(context_.Position)) return;
    if (Engine::Rigidbody* body = rootBody_.Get()) {
        body->MovePosition(context_.Position);
        body->MoveRotation(context_.Rotation);
    } else {
        transform().SetPositionAndRotation(context_.Position, context_.Rotation);
    }
}

// With a shot to show, this only writes the pulled-back pose into context_; the body follows in
// FixedUpdate while the state is Aiming. A shot without speed puts the body back at the launch
// position at once.
void SlingshotStuntman::SetAimPose(const SlingshotShotData& aimShot, float value) {
    SetAnimatorBool(kAiming, true);
    SetAimingNormalized(value);
    if (aimShot.Speed() > 0.0f && Settings_) {
        const Vector3 pulled =
            launchPosition_ + SlingshotBallistics::GetVisualPullOffset(aimShot, *Settings_);
        context_.Position = Finite(pulled) ? pulled : launchPosition_;
        context_.Rotation = launchRotation_;
    } else {
        ResetToLaunchPosition();
    }
    SetState(SlingshotStuntmanState::Aiming);
}

void SlingshotStuntman::SetAimingNormalized(float value) {
    // The finite test comes first because std::clamp would hand NaN straight through. So 1.7
    // becomes 1, -3 becomes -1 and NaN becomes 0.
    aimingNormalizedTarget_ = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

// --- flight

void SlingshotStuntman::Launch(const SlingshotShotData& shot) {
    // Written as a negated comparison so that a NaN speed is refused too. A refused shot returns
    // before any sound, pose or state has changed.
    if (!(shot.Speed() > 0.0f) || !Settings_) return;
    if (!Finite(shot.Origin()) || !Finite(shot.Velocity()) || !Finite(shot.Gravity())) return;
    LoadFeedback();
    PlaySound(flightLoopSfx_);
    // Both contexts start out equal: context_ will be steered, while referenceContext_ is run
    // ahead without steering. Reset zeroes velocity and gravity, so it has to come before they are
    // assigned.
    context_.Reset(shot.Origin(), launchRotation_);
    referenceContext_.Reset(shot.Origin(), launchRotation_);
    context_.Velocity = referenceContext_.Velocity = shot.Velocity();
    context_.Gravity = referenceContext_.Gravity = shot.Gravity();
    flightDuration_ = SlingshotBallistics::GetFlightDuration(shot);
    // The time-out is never shorter than the computed flight plus its margin. With a setting of 10
    // s and a margin of 2 s, a 5 s flight gets 10 s and a 9 s flight gets 11 s.
    maxFlightDuration_ =
        std::max(Settings_->MaxFlightTime(), flightDuration_ + Settings_->FlightDurationSafetyMargin());
    ResetJetpackBoost();
    // Needs the start values in referenceContext_ and the time-out, both set above.
    BuildReferenceTrajectory();
    if (FlightControl_) FlightControl_->ResetForShot();
    flightControlTargetOffset_ = 0.0f;
    if (Bowfolk::ProjectileTrail* trail = trail_.Get()) trail->ResetHidden();
    TeleportToContext();
    SetAnimatorBool(kAiming, false);
    ResetAimingNormalized();
    SetAnimatorFloat(kFlightNormalized, 0.0f);
    SetAnimatorTrigger(kLaunch);
    // Set last, since the fixed step starts ticking the flight once the state is Flying.
    SetState(SlingshotStuntmanState::Flying);
}

// Fills the path with one sample per fixed step, the start included, and leaves referenceContext_
// at the path's end. With a step of 0.02 s and a time-out of 0.05 s the steps are 0.02, 0.02 and
// 0.01, which gives four samples.
void SlingshotStuntman::BuildReferenceTrajectory() {
    referenceTrajectory_.clear();
    referenceSegmentIndex_ = 0;
    referenceTrajectory_.push_back({referenceContext_.Position, referenceContext_.Velocity});
    // The lower bound keeps time advancing, so the loop ends even when the fixed step is zero.
    const float h0 = std::max(0.001f, world().time().fixedDeltaTime());
    while (referenceContext_.Time < maxFlightDuration_) {
        const float h = std::min(h0, maxFlightDuration_ - referenceContext_.Time);
        const Vector3 a = SlingshotBallistics::GetAcceleration(referenceContext_.Gravity, {});
        // The position must use the velocity from before this step, so it is advanced first.
        // Together with the half-square term this is exact for constant acceleration, whatever the
        // step length.
        referenceContext_.Position += referenceContext_.Velocity * h + a * (h * h / 2.0f);
        referenceContext_.Velocity += a * h;
        referenceContext_.Time += h;
        referenceTrajectory_.push_back({referenceContext_.Position, referenceContext_.Velocity});
    }
}

// Returns 1 until the last fraction f of the flight, then falls in a straight line to the
// configured multiplier and stays there past the planned end. With f 0.2, a multiplier of 0.4 and
// a 5 s flight, time 4.5 s gives u = (0.9 - 0.8) / 0.2 = 0.5 and a result of 0.7.
float SlingshotStuntman::GetFinalFlightSpeedMultiplier() const {
    if (!Settings_) return 1.0f;
    const float f = std::clamp(Settings_->FinalFlightSlowdownFraction(), 0.0f, 1.0f);
    if (flightDuration_ <= kEpsilon || f <= kEpsilon) return 1.0f;
    const float start = 1.0f - f;
    float u = 0.0f;
    // A very small f can round start to exactly 1, and the division would then be by zero; u stays
    // 0 instead.
    if (start != 1.0f)
        u = std::clamp((std::clamp(context_.Time / flightDuration_, 0.0f, 1.0f) - start) / (1.0f - start),
                       0.0f, 1.0f);
    // The floor of 0.05 keeps flight time moving, so a slowed flight still reaches its time-out.
    const float m = std::clamp(Settings_->FinalFlightSpeedMultiplier(), 0.05f, 1.0f);
    return 1.0f + u * (m - 1.0f);
}

void SlingshotStuntman::TickFlightSteps() {
    if (State_ != SlingshotStuntmanState::Flying || !Settings_) return;
    const float dt = world().time().fixedDeltaTime();
    if (!(dt > kEpsilon)) return;
    // Ticked with real time before its time scale is read, so the scale used is the one for this
    // step.
    if (FlightControl_) FlightControl_->Tick(dt);
    const float timeScale = FlightControl_ ? FlightControl_->TimeScale() : 1.0f;
    const float multiplier =
        GetFinalFlightSpeedMultiplier() * std::max(0.1f, Settings_->FlightTimeMultiplier()) * timeScale;
    // Stops a zero or NaN factor, which would also spoil the division by multiplier below.
    if (!(multiplier > kEpsilon) || !std::isfinite(multiplier)) return;
    float remaining = dt * multiplier;
    // Spends the scaled time in sub-steps no longer than a fixed step. With dt 0.02 and a
    // multiplier of 2.5, 0.05 s of flight becomes about 0.02, 0.02 and 0.01, passed on as 0.008,
    // 0.008 and 0.004 s of real time. The state is tested again each round because a sub-step can
    // end the flight.
    while (remaining > kEpsilon && State_ == SlingshotStuntmanState::Flying) {
        const float h = std::min(dt, remaining);
        TickFlight(h, h / multiplier);
        remaining -= h;
    }
}

// One sub-step: h is flight time for the motion, r the same span in real time for the jetpack. The
// next state is computed aside and written to context_ only once it proves finite and the way to
// it is free.
void SlingshotStuntman::TickFlight(float h, float r) {
    Bowfolk::ProjectileTrail* trail = trail_.Get();
    if (trail && !trail->IsVisible()) trail->EnsureVisible();
    const Vector3 p0 = context_.Position;
    const Vector3 vel0 = context_.Velocity;
    const float t0 = context_.Time;

    Vector3 next;
    Vector3 nextVelocity;
    if (isJetpackBoostActive_) {
        CalculateJetpackFlightStep(h, r, next, nextVelocity);
    } else {
        Vector3 c = GetFlightControlAcceleration(h);
        const Vector3 g = SlingshotBallistics::GetAcceleration(context_.Gravity, {});
        // Braking never turns the forward motion back.
        if (c.x < 0.0f) c *= std::clamp((g.x + vel0.x / h) / (-c.x), 0.0f, 1.0f);
        // The braking limit scales the whole pull, which keeps its direction. With forward speed
        // 1, h 0.02, no gravity along x and c.x -100, the factor is 50 / 100 = 0.5, so a.x is -50
        // and the forward speed ends at 0.
        Vector3 a = g + c;
        // Covers what scaling the pull cannot: gravity alone may have a backward part strong
        // enough to reverse the motion.
        a.x = std::max(a.x, -vel0.x / h);
        next = p0 + vel0 * h + a * (h * h / 2.0f);
        nextVelocity = vel0 + a * h;
        // Rounding can still leave a tiny negative speed after the limit above.
        nextVelocity.x = std::max(0.0f, nextVelocity.x);
    }
    if (!Finite(next) || !Finite(nextVelocity)) {
        // Nothing that is not a number reaches the body: the flight stops where it is.
        TeleportToContext();
        FinishFlight();
        return;
    }

    // Measured in flight time at the end of the step, so the first sub-steps pass without a sweep
    // and cannot hit what the character starts beside.
    if (t0 + h >= Settings_->LaunchCollisionIgnoreDuration()) {
        const float d = (next - p0).magnitude();
        if (d > kEpsilon) {
            const Vector3 direction = (next - p0) * (1.0f / d);
            Engine::RaycastHit hit;
            // The sweep reaches one skin width past the step, so a surface just beyond its end
            // already counts as hit.
            if (TryGetFlightHit(p0, context_.Rotation, direction, d + Settings_->CollisionSkin(), hit)) {
                // The share of the step done at contact, capped at 1 because the extra skin allows
                // a hit beyond d. With d 0.4, a hit at 0.1 and a skin of 0.02, k is 0.25: the body
                // stops 0.08 along the way, and a quarter of h and of the velocity change is
                // applied.
                const float k = std::clamp(hit.distance / d, 0.0f, 1.0f);
                context_.Position =
                    p0 + direction * std::max(0.0f, hit.distance - Settings_->CollisionSkin());
                context_.Velocity = vel0 + (nextVelocity - vel0) * k;
                context_.Velocity.x = std::max(0.0f, context_.Velocity.x);
                context_.Time = t0 + k * h;
                OrientContextAlong(context_.Velocity);
                UpdateFlightNormalized();
                // The body must stand at the contact pose before EnterRagdoll, which hands over to
                // the ragdoll from there. The return then skips the jetpack tick and the trail
                // progress for this sub-step.
                TeleportToContext();
                EnterRagdoll(hit);
                return;
            }
        }
    }

    context_.Position = next;
    context_.Velocity = nextVelocity;
    context_.Time = t0 + h;
    // The jetpack's time runs in real seconds, so slowing or speeding up the flight does not
    // stretch it.
    if (Jetpack_) Jetpack_->Tick(r);
    OrientContextAlong(context_.Velocity);
    UpdateFlightNormalized();
    if (trail) trail->UpdateFlightProgress(context_.Time, flightDuration_);
    if (context_.Time >= maxFlightDuration_) {
        TeleportToContext();
        FinishFlight();
    } else {
        ApplyContextMovement();
    }
}

// Turns the current forward onto the velocity by the shortest rotation and applies it on top of
// the present one, instead of building a new orientation from an up vector. At zero velocity there
// is no direction, and the last rotation stays.
void SlingshotStuntman::OrientContextAlong(Vector3 velocity) {
    if (velocity.sqrMagnitude() <= kEpsilon) return;
    const Vector3 forward = context_.Rotation * Vector3::forward();
    context_.Rotation = Quaternion::FromToRotation(forward, velocity.normalized()) * context_.Rotation;
}

// Stays at 1 when a flight outlasts its planned duration, and at 0 when there is none.
void SlingshotStuntman::UpdateFlightNormalized() {
    const float value =
        flightDuration_ <= kEpsilon ? 0.0f : std::clamp(context_.Time / flightDuration_, 0.0f, 1.0f);
    SetAnimatorFloat(kFlightNormalized, value);
}

// The jetpack needs its own test because a detached one is no longer a child of this transform.
bool SlingshotStuntman::IsOwnOrJetpack(const Engine::Collider& collider) const {
    return collider.transform().IsChildOf(transform()) || IsJetpackCollider(collider);
}

bool SlingshotStuntman::IsJetpackCollider(const Engine::Collider& collider) const {
    const Engine::GameObject* jetpack = jetpack_.Get();
    return jetpack && collider.transform().IsChildOf(jetpack->transform());
}

// Sweeps the capsule as if the root stood at the given origin and rotation, so a preview can ask
// about poses the body is not in. closestHit is written only when a hit is accepted; on false it
// keeps what the caller put there.
bool SlingshotStuntman::TryGetFlightHit(Vector3 origin, Quaternion rotation, Vector3 direction,
                                        float distance, Engine::RaycastHit& closestHit) const {
    const Engine::CapsuleCollider* capsule = rootCapsule_.Get();
    if (!capsule || !Settings_) return false;
    if (!Finite(origin) || !Finite(direction) || !std::isfinite(distance) || distance <= 0.0f) return false;
    const Vector3 s = capsule->transform().lossyScale();
    const Vector3 scale{std::abs(s.x), std::abs(s.y), std::abs(s.z)};
    // The capsule's long axis: 0 is x, 1 is y, 2 is z. Height scales along it, the radius by the
    // larger of the other two scales.
    const int k = std::clamp(capsule->direction(), 0, 2);
    const float sk = k == 0 ? scale.x : k == 1 ? scale.y : scale.z;
    const float across = k == 0   ? std::max(scale.y, scale.z)
                         : k == 1 ? std::max(scale.x, scale.z)
                                  : std::max(scale.x, scale.y);
    // For scale (1, 2, 1.5), axis y, radius 0.3 and height 1.8, the radius becomes 0.45, the
    // length 3.6 and half 1.35.
    const float radius = capsule->radius() * across;
    if (!(radius > kEpsilon)) return false;
    const float length = capsule->height() * sk;
    // Distance from the centre to each end sphere's centre. A capsule shorter than its diameter
    // gives 0, so both ends coincide and the sweep is that of a sphere.
    const float half = std::max(0.0f, std::max(length, 2.0f * radius) * 0.5f - radius);
    const Vector3 centre = origin + rotation * Scaled(scale, capsule->center());
    const Vector3 axis = rotation * (k == 0 ? Vector3::right() : k == 1 ? Vector3::up() : Vector3::forward());
    const Vector3 p1 = centre + axis * half;
    const Vector3 p2 = centre - axis * half;

    auto& physics = const_cast<SlingshotStuntman*>(this)->world().GetOrCreateSystem<Engine::PhysicsWorld>();
    // Asks for all hits and not just the nearest, as that could be the character's own collider
    // and hide the obstacle behind it.
    const std::vector<Engine::RaycastHit> hits =
        physics.CapsuleCastAll(p1, p2, radius, direction, distance, Settings_->CollisionMask().value(),
                               Engine::QueryTriggerInteraction::Ignore);
    bool found = false;
    for (const Engine::RaycastHit& hit : hits) {
        if (!hit.collider || IsOwnOrJetpack(*hit.collider)) continue;
        if (hit.distance <= 0.0f) {
            // The sweep began touching this collider: it only counts when the step goes further
            // into it, so a flight lifting off the ground is not held there and one diving into
            // it does not pass through.
            const Vector3 surface = hit.collider->ClosestPoint(centre);
            // Points from the surface to the capsule's centre. With the centre 0.5 above flat
            // ground, moving up gives a positive dot product and the collider is skipped; moving
            // down gives a negative one and it counts. When both points coincide there is no
            // outward direction, and the hit counts as well.
            const Vector3 outward = centre - surface;
            if (outward.sqrMagnitude() > 1e-8f && Vector3::Dot(outward, direction) >= 0.0f) continue;
        }
        // The order of the results is not relied on; of two equal distances the first stays.
        if (!found || hit.distance < closestHit.distance) {
            closestHit = hit;
            found = true;
        }
    }
    return found;
}

// Leaves the flight at a contact. The state stays Flying until the ragdoll has answered, because
// FinishFlight refuses to run from another state.
void SlingshotStuntman::EnterRagdoll(const Engine::RaycastHit& hit) {
    if (State_ != SlingshotStuntmanState::Flying) return;
    StopFlightSound();
    LoadFeedback();
    PlaySound(fallSfx_);
    PlayTaptic(fallTaptics_);
    if (FlightControl_) FlightControl_->Stop();
    if (Jetpack_) Jetpack_->Stop();
    if (Bowfolk::ProjectileTrail* trail = trail_.Get()) trail->Hide();
    ConfigureRootForFlight();
    Engine::Collider* collider = rootCollider_.Get();
    // Off before the ragdoll is activated; it comes back only if the ragdoll refuses or at the
    // next reset.
    if (collider) collider->SetEnabled(false);
    SlingshotRagdollController* ragdoll = ragdoll_.Get();
    const bool ragdollTakesOver = ragdoll && ragdoll->Activate(context_.Velocity, hit.point, hit.normal);
    Engine::Log::Info("[SlingshotStuntman] Hit {} at x {:.2f} m, {:.3f} s into the run; {}",
                      hit.collider ? hit.collider->gameObject().name() : std::string("nothing"),
                      context_.Position.x, world().time().frameTimeAsDouble(),
                      ragdollTakesOver ? "the ragdoll takes over" : "the flight ends there");
    if (ragdollTakesOver) {
        // The flight ends when the body has come to rest.
        SetState(SlingshotStuntmanState::Ragdoll);
        return;
    }
    // With no ragdoll active this capsule is again the collider that IsFinishCollider accepts.
    if (collider) collider->SetEnabled(true);
    FinishFlight();
}

// The state test drops a settling reported after a reset or a second time, so a flight is finished
// once.
void SlingshotStuntman::HandleRagdollSettled() {
    if (State_ != SlingshotStuntmanState::Ragdoll) return;
    SetState(SlingshotStuntmanState::Finished);
    if (SignalBus_) SignalBus_->Fire<SlingshotStuntmanFinished>();
}

bool SlingshotStuntman::IsRagdollPhysicsDriven() const {
    const SlingshotRagdollController* ragdoll = ragdoll_.Get();
    return ragdoll && ragdoll->IsPhysicsDriven();
}

// The state test makes a repeated call do nothing, which keeps the finished signal to one per
// flight. The state changes before the signal is fired, so its listeners already read Finished.
void SlingshotStuntman::FinishFlight() {
    if (State_ != SlingshotStuntmanState::Flying) return;
    StopFlightSound();
    if (FlightControl_) FlightControl_->Stop();
    if (Jetpack_) Jetpack_->Stop();
    if (Bowfolk::ProjectileTrail* trail = trail_.Get()) trail->Hide();
    ConfigureRootForFlight();
    SetState(SlingshotStuntmanState::Finished);
    if (SignalBus_) SignalBus_->Fire<SlingshotStuntmanFinished>();
}

// Outside a flight and during a boost the input is replaced by zeros and still passed on, so
// steering held from before is released rather than left standing.
void SlingshotStuntman::SetFlightControl(float steering, float engagement) {
    if (State_ != SlingshotStuntmanState::Flying || isJetpackBoostActive_) {
        steering = 0.0f;
        engagement = 0.0f;
    }
    if (FlightControl_) FlightControl_->SetControl(steering, engagement);
}

// In the remaining states the body is left alone; moving it to context_ there would work against
// the ragdoll or the resting pose.
void SlingshotStuntman::FixedUpdate() {
    if (State_ == SlingshotStuntmanState::Flying)
        TickFlightSteps();
    else if (State_ == SlingshotStuntmanState::Aiming)
        ApplyContextMovement();
}

// --- what others read

Vector3 SlingshotStuntman::FollowPosition() const {
    // The root stays kinematic at the contact point while the ragdoll moves on, so the position
    // has to come from the ragdoll.
    if (IsRagdollPhysicsDriven()) return ragdoll_.Get()->FollowPosition();
    return transform().position();
}

Vector3 SlingshotStuntman::RopePouchPosition() const {
    const Engine::Transform* anchor = ropePouchAnchor_.Get();
    return anchor ? anchor->position() : transform().position();
}

bool SlingshotStuntman::IsRootCollider(const Engine::Collider& collider) const {
    return &collider == rootCollider_.Get();
}

// The accepted collider depends on who drives the body: the hips while the ragdoll does, since the
// capsule is off then, otherwise the capsule. Without a capsule, colliders on this very game
// object are accepted, but not those on its children.
bool SlingshotStuntman::IsFinishCollider(const Engine::Collider& collider) const {
    if (IsRagdollPhysicsDriven()) return ragdoll_.Get()->IsHipsCollider(&collider);
    if (!rootCollider_.Get()) return &collider.gameObject() == &gameObject();
    return IsRootCollider(collider);
}

}  // namespace SlingshotGame
