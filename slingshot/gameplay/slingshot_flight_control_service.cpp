/*
 * Keeps the player's steering input for one flight, spends a limited time budget while that input
 * is in effect, and ramps a time scale between normal and slow. SetControl stores clamped input,
 * RefreshActiveState decides whether it counts, and Tick drains the budget and moves the time
 * scale by one step. ResetForShot has to run before a new flight, because Stop leaves the budget
 * as it was. The active event fires only when the state flips.
 */
#include "slingshot/gameplay/slingshot_flight_control_service.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "slingshot/gameplay/slingshot_game_settings.h"

namespace SlingshotGame {

namespace {
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

// A value that is not a number counts as none.
float Finite(float value) {
    return std::isfinite(value) ? value : 0.0f;
}
}  // namespace

SlingshotFlightControlService::SlingshotFlightControlService(
    std::shared_ptr<const SlingshotGameSettings> settings)
    : settings_(std::move(settings)) {
    RemainingTime_ = Duration();
}

float SlingshotFlightControlService::Duration() const {
    return settings_ ? settings_->FlightControlDuration() : 0.0f;
}

float SlingshotFlightControlService::NormalizedCharge() const {
    const float duration = Duration();
    if (duration <= kEpsilon) return 0.0f;
    return std::clamp(RemainingTime_ / duration, 0.0f, 1.0f);
}

void SlingshotFlightControlService::RefreshActiveState() {
    // The comparison is strict, so engagement equal to the threshold stays inactive.
    const bool active =
        settings_ && RemainingTime_ > kEpsilon && Engagement_ > settings_->FlightControlActivationThreshold();
    if (active == IsActive_) return;
    // Stored before the event, so a listener that reads IsActive sees the new state.
    IsActive_ = active;
    OnActiveChanged_.Invoke(active);
}

void SlingshotFlightControlService::ResetForShot() {
    Control_ = 0.0f;
    Engagement_ = 0.0f;
    TimeScale_ = 1.0f;
    RemainingTime_ = Duration();
    RefreshActiveState();
    OnChargeChanged_.Invoke();
}

void SlingshotFlightControlService::SetControl(float steering, float engagement) {
    if (RemainingTime_ > kEpsilon) {
        Control_ = std::clamp(Finite(steering), -1.0f, 1.0f);
        Engagement_ = std::clamp(Finite(engagement), 0.0f, 1.0f);
    } else {
        Control_ = 0.0f;
        Engagement_ = 0.0f;
    }
    RefreshActiveState();
}

void SlingshotFlightControlService::Tick(float deltaTime) {
    const float dt = std::max(0.0f, Finite(deltaTime));
    if (IsActive_ && dt > kEpsilon) {
        RemainingTime_ = std::max(0.0f, RemainingTime_ - dt);
        OnChargeChanged_.Invoke();
        // Clearing the input here flips the state at once, so the time scale update below already
        // takes the recovery ramp in this same step.
        if (RemainingTime_ <= kEpsilon) {
            Control_ = 0.0f;
            Engagement_ = 0.0f;
            RefreshActiveState();
        }
    }
    UpdateTimeScale(dt);
}

void SlingshotFlightControlService::UpdateTimeScale(float deltaTime) {
    if (!settings_) {
        TimeScale_ = 1.0f;
        return;
    }
    const float slow = settings_->FlightControlTimeScale();
    const float target = IsActive_ ? slow : 1.0f;
    const float ramp =
        IsActive_ ? settings_->FlightControlSlowdownTime() : settings_->FlightControlRecoveryTime();
    if (ramp <= kEpsilon) {
        TimeScale_ = target;
        return;
    }
    // The full way between 1 and the slow scale takes exactly the ramp time.
    const float maxStep = std::abs(1.0f - slow) * deltaTime / ramp;
    // The min and max stop the step at the target. With a slow scale of 0.5, a slowdown time of
    // 0.1 and steps of 0.02, each step is 0.1 and the way down takes five.
    if (TimeScale_ < target)
        TimeScale_ = std::min(target, TimeScale_ + maxStep);
    else
        TimeScale_ = std::max(target, TimeScale_ - maxStep);
}

void SlingshotFlightControlService::Stop() {
    Control_ = 0.0f;
    Engagement_ = 0.0f;
    TimeScale_ = 1.0f;
    RefreshActiveState();
}

}  // namespace SlingshotGame
