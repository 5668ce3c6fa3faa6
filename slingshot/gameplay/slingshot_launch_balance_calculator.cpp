/*
 * Finds the launch speed for a wanted distance from the flat-ground range formula, distance =
 * speed² · sin(2 · angle) / gravity, solved for speed.
 */
#include "slingshot/gameplay/slingshot_launch_balance_calculator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "slingshot/gameplay/slingshot_game_settings.h"

namespace SlingshotGame {

namespace {
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
}

SlingshotLaunchBalance SlingshotLaunchBalanceCalculator::Calculate(const SlingshotGameSettings& settings,
                                                                   float launchForceMeters,
                                                                   float aerodynamicsMeters) {
    const float distance =
        std::max(0.0f, settings.ReferenceDistance() + launchForceMeters + aerodynamicsMeters);
    const float angle = settings.ReferenceLaunchAngle();
    const float gravity = settings.Gravity().magnitude();
    return {distance, CalculateLaunchSpeed(distance, angle, gravity)};
}

float SlingshotLaunchBalanceCalculator::CalculateLaunchSpeed(float distance, float angle, float gravity) {
    // At 45 degrees the sine is 1, so 10 metres under a gravity of 10 need sqrt(10 · 10 / 1) = 10
    // metres per second; at 30 degrees it is about 0.866 and the speed about 10.75.
    const float s = std::sin(2.0f * angle * std::numbers::pi_v<float> / 180.0f);
    // Written so that a NaN falls into the zero answer too.
    if (!(distance > 0.0f)) return 0.0f;
    // At 0 degrees the sine is zero and at 120 it is negative, so the formula has no speed to
    // offer.
    if (!(gravity > kEpsilon) || !(s > kEpsilon)) return 0.0f;
    const float speed = std::sqrt(distance * gravity / s);
    return std::isfinite(speed) ? speed : 0.0f;
}

}  // namespace SlingshotGame
