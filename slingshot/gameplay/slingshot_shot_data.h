#pragma once
#include "engine/math/vector3.h"

namespace SlingshotGame {

// One shot as the aim made it: where it starts, how it leaves, how hard the sling was pulled and
// the gravity it flies under. A value, copied and never shared; a speed of 0 marks no shot.
class SlingshotShotData {
public:
    SlingshotShotData() = default;
    SlingshotShotData(Engine::Vector3 origin, Engine::Vector3 velocity, Engine::Vector3 pullVector,
                      float speed, float angle, float pull01, float power01, Engine::Vector3 gravity)
        : Origin_(origin),
          Velocity_(velocity),
          PullVector_(pullVector),
          Speed_(speed),
          Angle_(angle),
          Pull01_(pull01),
          Power01_(power01),
          Gravity_(gravity) {}

    // No shot from the given point: every other field zero.
    static SlingshotShotData Invalid(Engine::Vector3 origin) {
        return SlingshotShotData(origin, {}, {}, 0, 0, 0, 0, {});
    }

    // Metres, world space.
    Engine::Vector3 Origin() const { return Origin_; }
    // m/s.
    Engine::Vector3 Velocity() const { return Velocity_; }
    // The screen drag in pixels, as (x, y, 0).
    Engine::Vector3 PullVector() const { return PullVector_; }
    float Speed() const { return Speed_; }
    // Degrees above the horizontal.
    float Angle() const { return Angle_; }
    float Pull01() const { return Pull01_; }
    float Power01() const { return Power01_; }
    Engine::Vector3 Gravity() const { return Gravity_; }
    bool IsValid() const { return Speed_ > 0.0f; }

private:
    Engine::Vector3 Origin_{};
    Engine::Vector3 Velocity_{};
    Engine::Vector3 PullVector_{};
    float Speed_ = 0.0f;
    float Angle_ = 0.0f;
    float Pull01_ = 0.0f;
    float Power01_ = 0.0f;
    Engine::Vector3 Gravity_{};
};

// The launch the upgrades allow: the distance a reference shot should carry and the speed that
// carries it.
class SlingshotLaunchBalance {
public:
    SlingshotLaunchBalance(float targetDistance, float maxLaunchSpeed)
        : TargetDistance_(targetDistance), MaxLaunchSpeed_(maxLaunchSpeed) {}
    // Metres.
    float TargetDistance() const { return TargetDistance_; }
    // m/s.
    float MaxLaunchSpeed() const { return MaxLaunchSpeed_; }

private:
    float TargetDistance_;
    float MaxLaunchSpeed_;
};

}  // namespace SlingshotGame
