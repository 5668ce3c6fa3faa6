/*
 * Turns a screen drag into a launch speed, angle and velocity, and derives flight time and the
 * drawn pull from the finished shot. CreateShot checks its inputs, then works in order from pull
 * to speed to angle to velocity; a failed check returns the same invalid shot at the given origin.
 * The other methods read only the shot and settings passed in, since no state is kept between
 * calls.
 */
#include "slingshot/gameplay/slingshot_ballistics.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <numbers>

#include "slingshot/gameplay/slingshot_game_settings.h"

namespace SlingshotGame {

namespace {

constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

bool Finite(const Engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

SlingshotShotData SlingshotBallistics::CreateShot(Engine::Vector3 origin, Engine::Vector2 screenDrag,
                                                  const SlingshotGameSettings& settings,
                                                  float maxLaunchSpeed) {
    const SlingshotShotData none = SlingshotShotData::Invalid(origin);
    if (!std::isfinite(screenDrag.x) || !std::isfinite(screenDrag.y) || !std::isfinite(maxLaunchSpeed))
        return none;
    // A tuning value that is no number makes no shot, even where a bound would hide it.
    for (const float tuning :
         {settings.MinPreviewPullNormalized(), settings.MinLaunchSpeed(), settings.MinLaunchPowerNormalized(),
          settings.MinLaunchAngle(), settings.MaxLaunchAngle()})
        if (!std::isfinite(tuning)) return none;
    const float maxPull = settings.MaxScreenPullDistance();
    if (!std::isfinite(maxPull) || maxPull <= kEpsilon) return none;
    const float dragLength = std::sqrt(screenDrag.x * screenDrag.x + screenDrag.y * screenDrag.y);
    // Drags longer than the full pull count as full: 300 pixels against a maximum of 200 gives 1,
    // and 100 gives 0.5.
    const float pull01 = std::clamp(dragLength / maxPull, 0.0f, 1.0f);
    if (!(pull01 >= settings.MinPreviewPullNormalized())) return none;

    const float effectiveMax = std::max(settings.MinLaunchSpeed(), maxLaunchSpeed);
    // With a minimum speed of 10, a minimum power of 0.2 and a maximum of 40, low is max(10, 8) =
    // 10. A pull of 0.5 then gives speed 20 and power 0.5, while a pull of 0.1 gives 4, raised to
    // 10, and power 0.25.
    const float low = std::max(settings.MinLaunchSpeed(), settings.MinLaunchPowerNormalized() * effectiveMax);
    const float raw = pull01 * effectiveMax;
    // The floor first: a floor above the maximum wins.
    const float speed = raw < low ? low : std::min(raw, effectiveMax);
    const float power01 = effectiveMax > kEpsilon ? speed / effectiveMax : 0.0f;

    // Pulling back and down aims up and forward, whichever side the drag goes to.
    const float y = screenDrag.x > 0.0f ? screenDrag.y : -screenDrag.y;
    float angle = std::atan2(y, std::fabs(screenDrag.x)) / kDegToRad;
    if (angle < settings.MinLaunchAngle())
        angle = settings.MinLaunchAngle();
    else if (angle > settings.MaxLaunchAngle())
        angle = settings.MaxLaunchAngle();

    const Engine::Vector3 velocity{speed * std::cos(angle * kDegToRad), speed * std::sin(angle * kDegToRad),
                                   0.0f};
    const Engine::Vector3 gravity = settings.Gravity();
    // Finite inputs can still overflow when multiplied, so the results are checked too before a
    // shot is built.
    if (!std::isfinite(speed) || !std::isfinite(angle) || !std::isfinite(power01) || !Finite(velocity) ||
        !Finite(gravity) || !Finite(origin))
        return none;
    return {origin, velocity, {screenDrag.x, screenDrag.y, 0.0f}, speed, angle, pull01, power01, gravity};
}

float SlingshotBallistics::GetFlightDuration(const SlingshotShotData& shot) {
    const float gy = std::fabs(shot.Gravity().y);
    if (!(gy > kEpsilon)) return 0.0f;
    // Upward speed 10 under gravity 10 gives 2 seconds; a level or downward launch gives 0.
    return 2.0f * std::max(0.0f, shot.Velocity().y) / gy;
}

Engine::Vector3 SlingshotBallistics::GetVisualPullOffset(const SlingshotShotData& shot,
                                                         const SlingshotGameSettings& settings) {
    if (!shot.IsValid()) return {};
    return Engine::Vector3{-1.0f, 0.0f, 0.0f} * (shot.Pull01() * settings.VisualPullMultiplier());
}

}  // namespace SlingshotGame
