#pragma once
#include "engine/math/vector3.h"

namespace Bowfolk {

// Flight curve shared by projectiles and the aim line: a launch at a set angle, rising and falling
// along world x, plus a steady sideways and vertical slide that brings it onto the chosen end point.
// Immutable once built; times are measured in path seconds.
class ProjectilePath {
public:
    static constexpr float kGravity = 9.8f;
    // The three-point form divides by |dx| and by sin(2 angle): closer than this to the start's x a
    // target counts as this far off (on the side it lies), and angles keep this far inside
    // 0 to 90 degrees, so every path stays finite.
    static constexpr float kMinDx = 0.001f;
    static constexpr float kMinAngle = 0.01f;
    static constexpr float kMaxAngle = 90.0f - kMinAngle;

    ProjectilePath() = default;
    // Launch form: the four values as given, travel toward +x, no drift.
    ProjectilePath(float angle, float speed, const Engine::Vector3& startPoint, float heightDiff);
    // Three-point form: from `startPoint` through `targetPoint` at `angle` degrees.
    ProjectilePath(const Engine::Vector3& startPoint, const Engine::Vector3& targetPoint, float angle);

    // The point at path time t.
    Engine::Vector3 Evaluate(float t) const;
    // Path seconds for the undrifted curve to come down |heightDiff| under where it began.
    float FlightTime() const;
    // For the three-point form, the path time at which it meets its target.
    float TimeToTarget() const { return timeToTarget_; }
    // Every number of the path is finite (a path built from non-finite points is not).
    bool IsFinite() const;

    float Angle() const { return angle_; }
    float Speed() const { return speed_; }
    float Direction() const { return direction_; }
    float HeightDiff() const { return heightDiff_; }
    const Engine::Vector3& StartPoint() const { return startPoint_; }
    const Engine::Vector3& Target() const { return target_; }
    float MovementDiffY() const { return movementDiffY_; }
    float MovementDiffZ() const { return movementDiffZ_; }

private:
    float angle_ = 45.0f;
    float speed_ = 0.0f;
    Engine::Vector3 startPoint_;
    float movementDiffY_ = 0.0f;
    float movementDiffZ_ = 0.0f;
    float direction_ = 1.0f;
    float heightDiff_ = 0.0f;
    Engine::Vector3 target_;
    float timeToTarget_ = 0.0f;
};

}  // namespace Bowfolk
