// The stuntman's two ways of changing a flight: steering across its reference path, and the
// jetpack's one boost with the view of the jetpack on its back.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "slingshot/contracts/i_slingshot_jetpack_service.h"
#include "slingshot/gameplay/slingshot_flight_control_service.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/gameplay/slingshot_stuntman.h"
#include "slingshot/gameplay/slingshot_stuntman_cloth.h"

namespace SlingshotGame {

namespace {

using Engine::Vector3;

// This is the smallest positive float, so comparing with it amounts to a test for zero. A divisor
// raised to it can still give infinity, which a Finite check, a min or a clamp further on has to
// catch.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Rises from 0 to 1 with no slope at either end; u must already lie between 0 and 1. A quarter of
// the way gives about 0.156, half gives 0.5.
float Smoothstep(float u) {
    return 3.0f * u * u - 2.0f * u * u * u;
}

bool Finite(float v) {
    return std::isfinite(v);
}

}  // namespace

// --- steering

Vector3 SlingshotStuntman::GetTrajectoryNormal(Vector3 u) {
    // A path at rest counts as level and answers up. A velocity too small or too large to
    // normalise answers zero instead, which leaves the steering without any acceleration. For (3,
    // 4) the normal is (-0.8, 0.6), for (-3, 4) it is (0.8, 0.6).
    if (u.x * u.x + u.y * u.y <= kEpsilon) return Vector3::up();
    const float length = std::sqrt(u.x * u.x + u.y * u.y);
    if (!(length > 1e-5f) || !Finite(length)) return {};
    const float x = u.x / length;
    const float y = u.y / length;
    // Always towards the upper side of the path.
    return x < 0.0f ? Vector3{y, -x, 0.0f} : Vector3{-y, x, 0.0f};
}

// Finds the point r of the path nearest to p and the path's velocity u there, by projecting p onto
// each segment in a window that starts at the remembered one. With advanceProgress the winner
// becomes the start of the next search. Without a path the flight's own position and velocity are
// returned, so the caller measures an offset and a relative velocity of zero.
void SlingshotStuntman::GetClosestReferenceFrame(Vector3 p, bool advanceProgress, Vector3& r, Vector3& u) {
    const int count = static_cast<int>(referenceTrajectory_.size());
    if (count == 0) {
        r = context_.Position;
        u = context_.Velocity;
        return;
    }
    if (count == 1) {
        r = referenceTrajectory_.front().Position;
        u = referenceTrajectory_.front().Velocity;
        return;
    }
    const int last = count - 2;
    const int first = std::clamp(referenceSegmentIndex_, 0, last);
    // These defaults stand when no distance compares as smaller, as with a NaN position.
    r = referenceTrajectory_[static_cast<size_t>(first)].Position;
    u = referenceTrajectory_[static_cast<size_t>(first)].Velocity;
    const int end = std::min(last, first + ReferenceSegmentSearchWindow);
    float best = std::numeric_limits<float>::infinity();
    int bestIndex = first;
    for (int i = first; i <= end; ++i) {
        const FlightReferenceSample& a = referenceTrajectory_[static_cast<size_t>(i)];
        const FlightReferenceSample& b = referenceTrajectory_[static_cast<size_t>(i) + 1];
        const Vector3 ab = b.Position - a.Position;
        const float length2 = ab.sqrMagnitude();
        // On a segment from (0, 0) to (10, 0), the point (4, 3) gives t = 0.4 and q = (4, 0). The
        // clamp keeps q on the segment, and a segment of no length uses its start.
        const float t = length2 <= kEpsilon ? 0.0f : std::clamp(Vector3::Dot(p - a.Position, ab) / length2, 0.0f, 1.0f);
        const Vector3 q = a.Position + ab * t;
        const float d = (p - q).sqrMagnitude();
        if (d < best) {
            r = q;
            u = a.Velocity + (b.Velocity - a.Velocity) * t;
            bestIndex = i;
            best = d;
        }
    }
    // Only ever forward: a path that loops back near itself is not jumped back along.
    if (advanceProgress) referenceSegmentIndex_ = bestIndex;
}

float SlingshotStuntman::GetDesiredOffsetVelocity(float offset, float offsetVelocity) const {
    const float e = flightControlTargetOffset_ - offset;
    if (!Settings_ || std::abs(e) <= kEpsilon || !Finite(e)) return 0.0f;
    // An offset 2 below its target with a follow time of 0.5 asks for a speed of 4; the floor of
    // 0.01 keeps a zero follow time from dividing by zero.
    const float v = e / std::max(0.01f, Settings_->FlightControlTargetFollowTime());
    if (e * offsetVelocity <= 0.0f) return v;
    // Already moving towards the target: no faster than the braking acceleration can stop.
    const float a = offsetVelocity > 0.0f ? Settings_->FlightControlDownwardAcceleration()
                                          : Settings_->FlightControlUpwardAcceleration();
    // The square root of 2 * distance * acceleration: 2 units away with a braking acceleration of
    // 4, the speed may be at most 4. An upward drift is braked by the downward acceleration, hence
    // the choice above.
    const float limit = std::sqrt(std::abs(e) * 2.0f * std::max(0.0f, a));
    return std::clamp(v, -limit, limit);
}

// Call this once per step, because it moves both the steering target and the remembered path
// segment. The control shifts the target offset at a set speed, and the result is the push along
// the path's normal that brings the stuntman's offset towards it.
Vector3 SlingshotStuntman::GetFlightControlAcceleration(float h) {
    if (!Settings_) return {};
    Vector3 r;
    Vector3 u;
    GetClosestReferenceFrame(context_.Position, true, r, u);
    const Vector3 n = GetTrajectoryNormal(u);
    const float control = FlightControl_ ? FlightControl_->Control() : 0.0f;
    const float target = flightControlTargetOffset_ + control * Settings_->FlightControlTargetOffsetSpeed() * h;
    if (Finite(target))
        flightControlTargetOffset_ = std::clamp(target, -Settings_->FlightControlMaxDownwardOffset(),
                                                Settings_->FlightControlMaxUpwardOffset());
    const float offset = Vector3::Dot(n, context_.Position - r);
    const float offsetVelocity = Vector3::Dot(n, context_.Velocity - u);
    if (!Finite(offset) || !Finite(offsetVelocity)) return {};
    const float desired = GetDesiredOffsetVelocity(offset, offsetVelocity);
    // The wanted change of speed is asked for within one step and then limited: going from 1 to 4
    // in 0.02 s would need 150, so an upward limit of 30 gives 30. Both settings are magnitudes
    // and must not be negative, or the bounds of the clamp could cross.
    const float acc = std::clamp((desired - offsetVelocity) / std::max(kEpsilon, h),
                                 -Settings_->FlightControlDownwardAcceleration(),
                                 Settings_->FlightControlUpwardAcceleration());
    if (!Finite(acc)) return {};
    return n * acc;
}

// --- the boost

bool SlingshotStuntman::TryActivateJetpack() {
    if (State_ != SlingshotStuntmanState::Flying || !Jetpack_) return false;
    return Jetpack_->TryActivate();
}

void SlingshotStuntman::ResetJetpackBoost() {
    isJetpackBoostActive_ = false;
    isJetpackRecovering_ = false;
    jetpackBoostRealTime_ = 0.0f;
    jetpackRecoveryRealTime_ = 0.0f;
    jetpackTargetBoostSpeed_ = 0.0f;
    jetpackVelocityBonus_ = {};
}

void SlingshotStuntman::HandleJetpackActiveChanged(bool active) {
    if (active) {
        BeginJetpackBoost();
        ActivateJetpackView();
        return;
    }
    if (isJetpackBoostActive_) BeginJetpackRecovery();
    DetachJetpackView();
}

// isJetpackBoostActive_ stays true through the recovery; CompleteJetpackBoost clears it once the
// fade has run out.
void SlingshotStuntman::BeginJetpackRecovery() {
    isJetpackRecovering_ = true;
    jetpackRecoveryRealTime_ = 0.0f;
}

void SlingshotStuntman::BeginJetpackBoost() {
    if (!Jetpack_ || !Settings_) return;
    isJetpackBoostActive_ = true;
    isJetpackRecovering_ = false;
    jetpackBoostRealTime_ = 0.0f;
    jetpackRecoveryRealTime_ = 0.0f;
    // A boost begun during a recovery starts with no bonus, so what is left of the earlier boost
    // counts as the stuntman's own motion.
    jetpackVelocityBonus_ = {};
    const float total = std::max(0.0f, Jetpack_->TotalDuration());
    // The steering's slow motion is left out: the boost is tuned on the flight's own pace.
    const float m = GetFinalFlightSpeedMultiplier() * std::max(0.1f, Settings_->FlightTimeMultiplier());
    const float p = std::clamp(Jetpack_->TransitionPercent(), 0.0f, 1.0f);
    const float c = std::max(0.01f, std::cos(Jetpack_->BoostAngle() * kDegToRad));
    const float recovery = std::max(0.0f, Jetpack_->RecoveryDuration());
    // The flight time of full boost that the ramps are worth, projected on the horizontal.
    const float effective = m * (total * (1.0f - p / 2.0f) + recovery * 0.5f) * c;
    // Each ramp averages half the full boost. With m = 1, a 2 s boost, a transition of 0.2, a 1 s
    // recovery and an angle of 0, the effective time is 2 * 0.9 + 0.5 = 2.3, so a distance of 46
    // needs a speed of 20.
    float speed = Jetpack_->Distance() / std::max(kEpsilon, effective);
    // The horizontal share of the boost may only fill the gap up to the jetpack's top speed. This
    // also brings an infinite speed, from an effective time of zero, back to a finite one.
    speed = std::min(speed, std::max(0.0f, Jetpack_->MaxHorizontalSpeed() - context_.Velocity.x) / c);
    jetpackTargetBoostSpeed_ = Finite(speed) ? std::max(0.0f, speed) : 0.0f;
    const float extension = total * m + m * recovery + std::max(0.0f, Settings_->FlightDurationSafetyMargin());
    if (Finite(extension)) maxFlightDuration_ += extension;
    if (FlightControl_) FlightControl_->Stop();
}

// Advances the boost or the recovery clock by the real step r, so it must run once per step. The
// rise lasts the transition's share of the total: with 2 s and 0.2 it takes 0.4 s, and at 0.2 s
// the weight is 0.5. The weight then stays at 1 until HandleJetpackActiveChanged(false) starts the
// recovery, which runs the same curve downwards.
float SlingshotStuntman::GetJetpackBoostWeight(float r) {
    const float step = Finite(r) ? std::max(0.0f, r) : 0.0f;
    const float recovery = Jetpack_ ? Jetpack_->RecoveryDuration() : 0.0f;
    if (isJetpackRecovering_) {
        const float d = std::max(0.0f, recovery);
        if (!(d > kEpsilon)) {
            CompleteJetpackBoost();
            return 0.0f;
        }
        jetpackRecoveryRealTime_ = std::min(d, jetpackRecoveryRealTime_ + step);
        const float u = std::clamp(jetpackRecoveryRealTime_ / d, 0.0f, 1.0f);
        const float weight = 1.0f - Smoothstep(u);
        if (u >= 1.0f) CompleteJetpackBoost();
        return weight;
    }
    const float total = std::max(kEpsilon, Jetpack_ ? Jetpack_->TotalDuration() : 0.0f);
    const float transition = Jetpack_ ? Jetpack_->TransitionPercent() : 0.15f;
    jetpackBoostRealTime_ = std::min(total, jetpackBoostRealTime_ + step);
    const float u = std::clamp(jetpackBoostRealTime_ / std::max(kEpsilon, total * transition), 0.0f, 1.0f);
    return Smoothstep(u);
}

void SlingshotStuntman::CalculateJetpackFlightStep(float h, float r, Vector3& nextPosition, Vector3& nextVelocity) {
    const Vector3 vel = context_.Velocity;
    const Vector3 g = context_.Gravity;
    // Copied before GetJetpackBoostWeight runs, because that call may finish the boost and clear
    // the field.
    const Vector3 bonus = jetpackVelocityBonus_;
    const float maxFall = Jetpack_ ? Jetpack_->MaxFallSpeed() : 25.0f;
    const float maxHorizontal = Jetpack_ ? Jetpack_->MaxHorizontalSpeed() : 100.0f;
    const float minimumUp = Jetpack_ ? Jetpack_->MinimumUpwardSpeed() : 5.0f;
    const float angle = (Jetpack_ ? Jetpack_->BoostAngle() : 20.0f) * kDegToRad;
    // The base motion without last step's boost: gravity keeps acting on it.
    const float maxFlight = std::max(0.01f, Settings_ ? Settings_->MaxHorizontalFlightSpeed() : 0.01f);
    // Taking the old bonus off first keeps boosts from piling up: a speed of 30 with a bonus of 10
    // leaves 20, and a new boost of 12 then gives 32, not 42.
    const Vector3 base{std::clamp(vel.x - bonus.x + g.x * h, 0.0f, maxFlight),
                       std::max(vel.y - bonus.y + g.y * h, -maxFall), vel.z - bonus.z + g.z * h};
    const float w = GetJetpackBoostWeight(r);
    const float s = w * jetpackTargetBoostSpeed_;
    Vector3 boost{s * std::cos(angle), s * std::sin(angle), 0.0f};
    const float room = std::max(0.0f, maxHorizontal - base.x);
    // Both parts shrink together so the boost keeps its angle: with room for 5, a boost of (10, 4)
    // becomes (5, 2).
    if (boost.x > room && boost.x > kEpsilon) boost *= room / boost.x;
    Vector3 next = base + boost;
    // Lifts the vertical speed towards the minimum by weight: falling at 10 with a minimum of 5,
    // half weight allows no less than -2.5 and full weight no less than 5.
    next.y = std::max(next.y, base.y + std::clamp(w, 0.0f, 1.0f) * (minimumUp - base.y));
    next.y = std::max(next.y, -maxFall);
    if (!Finite(next.x) || !Finite(next.y) || !Finite(next.z)) next = base;
    jetpackVelocityBonus_ = next - base;
    nextVelocity = next;
    nextPosition = context_.Position + (vel + next) * (h / 2.0f);
}

void SlingshotStuntman::CompleteJetpackBoost() {
    if (!isJetpackBoostActive_) return;
    isJetpackBoostActive_ = false;
    isJetpackRecovering_ = false;
    jetpackVelocityBonus_ = {};
    // Steering from here on is against the path the boost left the stuntman on.
    referenceContext_.Position = context_.Position;
    referenceContext_.Rotation = context_.Rotation;
    referenceContext_.Velocity = context_.Velocity;
    referenceContext_.Gravity = context_.Gravity;
    referenceContext_.Time = context_.Time;
    BuildReferenceTrajectory();
    // The old target offset was measured from the old path; kept, it would steer the stuntman away
    // from the new one.
    flightControlTargetOffset_ = 0.0f;
}

// --- the jetpack on the back

bool SlingshotStuntman::InitializeJetpackView() {
    Engine::GameObject* jetpack = jetpack_.Get();
    // The attachment is recorded once, since recording it again after the jetpack has dropped
    // would store its detached pose and no parent. A missing jetpack leaves the flag unset, so a
    // later call can still succeed.
    if (isJetpackViewInitialized_ || !jetpack) return jetpack != nullptr;
    isJetpackViewInitialized_ = true;
    Engine::Transform& t = jetpack->transform();
    jetpackInitialParent_ = t.parent();
    jetpackInitialLocalPosition_ = t.localPosition();
    jetpackInitialLocalRotation_ = t.localRotation();
    jetpackInitialLocalScale_ = t.localScale();
    if (!jetpackRigidbody_.Get()) jetpackRigidbody_ = jetpack->GetComponent<Engine::Rigidbody>();
    if (!jetpackCollider_.Get()) jetpackCollider_ = jetpack->GetComponent<Engine::Collider>();
    const int layer = world().GetOrCreateSystem<Engine::PhysicsWorld>().layers().NameToLayer(JetpackLayerName);
    if (layer >= 0) {
        auto setLayer = [layer](Engine::Transform& node, auto& self) -> void {
            node.gameObject().SetLayer(layer);
            for (Engine::Transform* child : node.children()) self(*child, self);
        };
        setLayer(t, setLayer);
    }
    return true;
}

// With dynamic false the body is held still for riding on the back, with true it falls under
// gravity; either way it begins at rest.
void SlingshotStuntman::HoldJetpackBody(bool dynamic) {
    Engine::Rigidbody* body = jetpackRigidbody_.Get();
    if (!body) return;
    if (!body->isKinematic()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    body->SetIsKinematic(!dynamic);
    body->SetUseGravity(dynamic);
    body->SetVelocity({});
    body->SetAngularVelocity({});
}

// Uses the values recorded by InitializeJetpackView, so the callers check
// isJetpackViewInitialized_ first.
void SlingshotStuntman::RestoreJetpackAttachment() {
    Engine::GameObject* jetpack = jetpack_.Get();
    if (!jetpack) return;
    Engine::Transform& t = jetpack->transform();
    t.SetParent(jetpackInitialParent_.Get(), false);
    isJetpackDetached_ = false;
    t.SetLocalPosition(jetpackInitialLocalPosition_);
    t.SetLocalRotation(jetpackInitialLocalRotation_);
    t.SetLocalScale(jetpackInitialLocalScale_);
}

void SlingshotStuntman::ResetJetpackView() {
    // The backpack comes back even when there is no jetpack to reset, so this stands before the
    // early return.
    if (SlingshotStuntmanUpgradeCloth* cloth = upgradeCloth_.Get()) cloth->SetCurrentBackpackVisible(true);
    Engine::GameObject* jetpack = jetpack_.Get();
    if (!isJetpackViewInitialized_ || !jetpack) return;
    SetJetpackEffectsPlaying(false);
    HoldJetpackBody(false);
    if (Engine::Collider* collider = jetpackCollider_.Get()) collider->SetEnabled(false);
    RestoreJetpackAttachment();
    jetpack->SetActive(false);
}

void SlingshotStuntman::ActivateJetpackView() {
    if (SlingshotStuntmanUpgradeCloth* cloth = upgradeCloth_.Get()) cloth->SetCurrentBackpackVisible(false);
    Engine::GameObject* jetpack = jetpack_.Get();
    if (!isJetpackViewInitialized_ || !jetpack) return;
    // The jetpack may still be lying detached from an earlier boost, so it is put back on the
    // stuntman before it is shown.
    RestoreJetpackAttachment();
    jetpack->SetActive(true);
    if (Engine::Collider* collider = jetpackCollider_.Get()) collider->SetEnabled(false);
    HoldJetpackBody(false);
    SetJetpackEffectsPlaying(true);
}

void SlingshotStuntman::DetachJetpackView() {
    if (SlingshotStuntmanUpgradeCloth* cloth = upgradeCloth_.Get()) cloth->SetCurrentBackpackVisible(true);
    Engine::GameObject* jetpack = jetpack_.Get();
    // A jetpack that is not switched on has nothing to drop, as when the service turns off without
    // the view having been activated.
    if (!isJetpackViewInitialized_ || !jetpack || !jetpack->activeSelf() || jetpack->IsDestroyPending()) return;
    SetJetpackEffectsPlaying(false);
    // It falls away on its own: nothing of it stays tied to the stuntman but its destruction.
    jetpack->transform().SetParent(nullptr, true);
    isJetpackDetached_ = true;
    // Collider and physics come on only after the parent is let go, so the falling jetpack is not
    // carried along by the stuntman's transform.
    if (Engine::Collider* collider = jetpackCollider_.Get()) collider->SetEnabled(true);
    HoldJetpackBody(true);
}

void SlingshotStuntman::SetJetpackEffectsPlaying(bool playing) {
    for (const auto& ref : jetpackEffects_) {
        Engine::ParticleSystem* effect = ref.Get();
        if (!effect) continue;
        if (playing) {
            effect->gameObject().SetActive(true);
            effect->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
            effect->Play(true);
        } else {
            effect->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
            effect->gameObject().SetActive(false);
        }
    }
}

}  // namespace SlingshotGame
