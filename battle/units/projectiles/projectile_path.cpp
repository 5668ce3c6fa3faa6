/*
 * Computes a ballistic curve in closed form, so a position depends on path time alone and not on
 * earlier steps. The three-point constructor first solves the speed for level ground, then spreads
 * the remaining height and sideways differences evenly over the flight. Evaluate adds those drifts
 * to the plain curve.
 */
#include "battle/units/projectiles/projectile_path.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace Bowfolk {

namespace {

bool Finite(const Engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

ProjectilePath::ProjectilePath(float angle, float speed, const Engine::Vector3& startPoint, float heightDiff)
    : angle_(angle), speed_(speed), startPoint_(startPoint), heightDiff_(heightDiff) {}

ProjectilePath::ProjectilePath(const Engine::Vector3& startPoint, const Engine::Vector3& targetPoint,
                               float angle)
    : startPoint_(startPoint), target_(targetPoint) {
    angle_ = std::isfinite(angle) ? std::clamp(angle, kMinAngle, kMaxAngle) : 45.0f;
    float dx = targetPoint.x - startPoint.x;
    direction_ = dx >= 0.0f ? 1.0f : -1.0f;
    if (std::fabs(dx) < kMinDx) dx = direction_ * kMinDx;
    heightDiff_ = std::fabs(targetPoint.y - startPoint.y);
    const float a = angle_ * Engine::Mathf::Deg2Rad;
    const float absDx = std::fabs(dx);
    // The level-range formula solved for speed: at 45 degrees over 9.8 units it gives 9.8, and the
    // target's x is reached after about 1.41 seconds. The curve is then back at its starting
    // height, so the drift below has to supply the whole height difference.
    speed_ = std::sqrt(std::fabs(absDx * kGravity / std::sin(2.0f * a)));
    timeToTarget_ = absDx / (std::cos(a) * speed_);
    movementDiffY_ = (targetPoint.y - startPoint.y) / timeToTarget_;
    movementDiffZ_ = (targetPoint.z - startPoint.z) / timeToTarget_;
}

Engine::Vector3 ProjectilePath::Evaluate(float t) const {
    const float a = angle_ * Engine::Mathf::Deg2Rad;
    return {startPoint_.x + direction_ * speed_ * std::cos(a) * t,
            startPoint_.y + speed_ * std::sin(a) * t - 0.5f * kGravity * t * t + movementDiffY_ * t,
            startPoint_.z + movementDiffZ_ * t};
}

float ProjectilePath::FlightTime() const {
    // |speed (sin a + sqrt(sin^2 a + 19.6 |h| / speed^2)) / g|, written so that a speed of 0
    // gives the fall time instead of 0 / 0.
    const float s = std::sin(angle_ * Engine::Mathf::Deg2Rad);
    // With speed 0 and a height difference of 4.9 the result is sqrt(4.9 * 19.6) / 9.8, which is 1
    // second.
    const float v = std::fabs(speed_);
    const float rise = v * s;
    return std::fabs((rise + std::sqrt(rise * rise + std::fabs(heightDiff_) * 2.0f * kGravity)) / kGravity);
}

bool ProjectilePath::IsFinite() const {
    // The target is not tested itself: a bad y or z in it shows up in the drift values.
    return std::isfinite(angle_) && std::isfinite(speed_) && Finite(startPoint_) &&
           std::isfinite(movementDiffY_) && std::isfinite(movementDiffZ_) && std::isfinite(heightDiff_);
}

}  // namespace Bowfolk
