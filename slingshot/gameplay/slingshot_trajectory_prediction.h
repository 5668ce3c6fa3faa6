#pragma once
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace SlingshotGame {

class SlingshotGameSettings;
class SlingshotShotData;
class SlingshotStuntman;

// Where a predicted shot first touches the world, how far forward that is and how long it flew.
class SlingshotTrajectoryPredictionResult {
public:
    SlingshotTrajectoryPredictionResult(bool hasLanding, Engine::Vector3 landingPoint, float distance,
                                        float simulatedTime, int pointsCount)
        : HasLanding_(hasLanding),
          LandingPoint_(landingPoint),
          Distance_(distance),
          SimulatedTime_(simulatedTime),
          PointsCount_(pointsCount) {}
    bool HasLanding() const { return HasLanding_; }
    Engine::Vector3 LandingPoint() const { return LandingPoint_; }
    float Distance() const { return Distance_; }
    // Seconds of flight time.
    float SimulatedTime() const { return SimulatedTime_; }
    int PointsCount() const { return PointsCount_; }

private:
    bool HasLanding_;
    Engine::Vector3 LandingPoint_;
    float Distance_;
    float SimulatedTime_;
    int PointsCount_;
};

// Flies a shot ahead of time by the flight's own steps and sweep, unsteered and unboosted.
class SlingshotTrajectoryPrediction {
public:
    // Clears `points` and fills it with the path sampled at up to maxPoints points; a step of 0
    // takes the engine's fixed physics step.
    static SlingshotTrajectoryPredictionResult Predict(const SlingshotShotData& shot,
                                                       const SlingshotGameSettings* settings,
                                                       const SlingshotStuntman* stuntman,
                                                       std::vector<Engine::Vector3>* points, float step,
                                                       int maxPoints);
    // The rotation turned so its forward axis runs along the velocity.
    static Engine::Quaternion OrientAlong(Engine::Quaternion rotation, Engine::Vector3 velocity);
};

}  // namespace SlingshotGame
