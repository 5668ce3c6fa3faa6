/*
 * Advances the scaled, real and fixed clocks. BeginFrame adds the frame's scaled time to an
 * accumulator, and BeginFixedStep takes one step back out of it, with EndFixedStep closing the
 * step.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace Engine {

// Zero is accepted and stops scaled time while unscaled time runs on.
void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Error("[Time] Refused time scale {}", scale);
        return;
    }
    timeScale_ = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Error("[Time] Refused fixed delta time {}", seconds);
        return;
    }
    fixedDeltaTime_ = seconds;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) return;
    maximumDeltaTime_ = seconds;
}

void Time::BeginFrame(double unscaledDelta, double realtime) {
    unscaledDelta = std::max(0.0, unscaledDelta);
    ++frameCount_;
    realtimeSinceStartup_ = realtime;
    unscaledDeltaTime_ = static_cast<float>(unscaledDelta);
    unscaledTime_ += unscaledDelta;
    // The cap applies after scaling: a 0.5 s stall at scale 1 adds 1/3 s here, room for 16 steps
    // of 0.02, yet 0.5 s to unscaledTime_.
    const double scaled = std::min(unscaledDelta * timeScale_, static_cast<double>(maximumDeltaTime_));
    deltaTime_ = static_cast<float>(scaled);
    time_ += scaled;
    // Exponential smoothing, a fifth of each new frame: one long frame does not jolt it.
    smoothDeltaTime_ =
        frameCount_ == 1 ? deltaTime_ : smoothDeltaTime_ + (deltaTime_ - smoothDeltaTime_) * 0.2f;
    fixedAccumulator_ += scaled;
}

void Time::BeginFixedStep() {
    inFixedTimeStep_ = true;
    fixedTime_ += fixedDeltaTime_;
    fixedAccumulator_ -= fixedDeltaTime_;
    // At scale 0.5 a 0.02 step spans 0.04 real seconds; scale 0 would divide by zero.
    fixedUnscaledDeltaTime_ = timeScale_ > 0.0f ? fixedDeltaTime_ / timeScale_ : fixedDeltaTime_;
}

void Time::EndFixedStep() {
    inFixedTimeStep_ = false;
}

}  // namespace Engine
