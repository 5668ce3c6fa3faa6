#pragma once
#include <cstdint>

namespace Engine {

// The engine's clocks as game code reads them each frame.
// Inside a fixed step, deltaTime reads the fixed delta and time reads the fixed time.
class Time {
public:
    float deltaTime() const { return inFixedTimeStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const {
        return inFixedTimeStep_ ? fixedUnscaledDeltaTime_ : unscaledDeltaTime_;
    }
    float smoothDeltaTime() const { return smoothDeltaTime_; }
    float time() const { return static_cast<float>(inFixedTimeStep_ ? fixedTime_ : time_); }
    double timeAsDouble() const { return inFixedTimeStep_ ? fixedTime_ : time_; }
    // The scaled time of the frame now running, the same inside its fixed steps: what a record of
    // the frame's events is stamped with, so records never go back in time.
    double frameTimeAsDouble() const { return time_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    double unscaledTimeAsDouble() const { return unscaledTime_; }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    float realtimeSinceStartup() const { return static_cast<float>(realtimeSinceStartup_); }
    double realtimeSinceStartupAsDouble() const { return realtimeSinceStartup_; }
    int64_t frameCount() const { return frameCount_; }
    bool inFixedTimeStep() const { return inFixedTimeStep_; }
    // How far the frame's time has run past the last fixed step, in fixed steps (0 to 1): what a
    // body drawn between two steps is placed by.
    float fixedStepFraction() const {
        const double f = fixedAccumulator_ / fixedDeltaTime_;
        return f <= 0.0 ? 0.0f : (f >= 1.0 ? 1.0f : static_cast<float>(f));
    }

    float timeScale() const { return timeScale_; }
    // Negative or non-finite scales are refused (kept at the previous value).
    void SetTimeScale(float scale);
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    // The fixed step in scaled seconds; refused unless positive and finite.
    void SetFixedDeltaTime(float seconds);
    // Longest scaled delta a frame may take, so a stall does not run hundreds of fixed steps.
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float seconds);

    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool runInBackground() const { return runInBackground_; }
    void SetRunInBackground(bool value) { runInBackground_ = value; }

    // Asks the application to quit at the end of this frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    friend class World;
    // Starts a frame that took `unscaledDelta` real seconds.
    void BeginFrame(double unscaledDelta, double realtime);
    void BeginFixedStep();
    void EndFixedStep();

    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float smoothDeltaTime_ = 0.0f;
    float fixedUnscaledDeltaTime_ = 0.02f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    double realtimeSinceStartup_ = 0.0;
    double fixedAccumulator_ = 0.0;
    int64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    int targetFrameRate_ = -1;
    bool runInBackground_ = false;
    bool inFixedTimeStep_ = false;
    bool quitRequested_ = false;
};

}  // namespace Engine
