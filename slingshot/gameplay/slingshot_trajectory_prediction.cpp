/*
 * Steps a shot forward under constant acceleration until a sweep hits something or the time
 * horizon ends, and writes samples of the path into the caller's list. Each step sweeps the
 * stuntman at the rotation left by the step before, and only then advances velocity, rotation,
 * time and position. Nothing is kept between calls, and the point count in the result matches the
 * list.
 */
#include "slingshot/gameplay/slingshot_trajectory_prediction.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "engine/physics/physics_types.h"
#include "slingshot/gameplay/slingshot_ballistics.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/gameplay/slingshot_shot_data.h"
#include "slingshot/gameplay/slingshot_stuntman.h"

namespace SlingshotGame {

namespace {
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
}

Engine::Quaternion SlingshotTrajectoryPrediction::OrientAlong(Engine::Quaternion rotation,
                                                              Engine::Vector3 velocity) {
    // Without motion there is no direction to turn to, so the rotation stays as it is.
    if (velocity.sqrMagnitude() <= kEpsilon) return rotation;
    const Engine::Vector3 forward = rotation * Engine::Vector3::forward();
    return Engine::Quaternion::FromToRotation(forward, velocity.normalized()) * rotation;
}

SlingshotTrajectoryPredictionResult SlingshotTrajectoryPrediction::Predict(
    const SlingshotShotData& shot, const SlingshotGameSettings* settings, const SlingshotStuntman* stuntman,
    std::vector<Engine::Vector3>* points, float step, int maxPoints) {
    using Engine::Vector3;
    if (points) points->clear();
    // The list is already cleared here, so a refused shot leaves no points of an earlier one. The
    // negated comparison refuses a NaN speed too.
    if (!(shot.Speed() > 0.0f) || !settings || !stuntman || !points)
        return {false, shot.Origin(), 0.0f, 0.0f, 0};

    Vector3 position = shot.Origin();
    Vector3 velocity = shot.Velocity();
    Engine::Quaternion rotation = stuntman->PredictionLaunchRotation();
    const Vector3 a = SlingshotBallistics::GetAcceleration(shot.Gravity(), {});
    if (!(step > kEpsilon)) step = stuntman->world().time().fixedDeltaTime();
    const float dtMax = std::max(kEpsilon, step);
    const float horizon = std::max(settings->MaxFlightTime(), SlingshotBallistics::GetFlightDuration(shot) +
                                                                  settings->FlightDurationSafetyMargin());
    const auto count = [points] { return static_cast<int>(points->size()); };
    points->push_back(position);
    if (!(horizon > 0.0f))
        return {false, position, std::max(0.0f, position.x - shot.Origin().x), 0.0f, count()};

    maxPoints = std::max(2, maxPoints);
    // The launch point is already stored, hence maxPoints - 1 intervals: a horizon of 6 s and 31
    // points give one every 0.2 s.
    const float interval = horizon / static_cast<float>(maxPoints - 1);
    float nextSample = interval;
    float t = 0.0f;
    // The flight time that one pass covers: a step of 0.02 at a multiplier of 1.5 gives 0.03,
    // flown as 0.02 and then 0.01.
    const float budget = dtMax * std::max(0.1f, settings->FlightTimeMultiplier());
    while (t < horizon) {
        float b = budget;
        while (t < horizon && b > kEpsilon) {
            const float h = std::min({dtMax, b, horizon - t});
            const Vector3 next = position + velocity * h + a * (h * h / 2.0f);
            const float d = (next - position).magnitude();
            // Steps that end before the ignore duration are not swept, so the shot cannot land on
            // what surrounds it at launch.
            if (settings->LaunchCollisionIgnoreDuration() <= t + h && d > kEpsilon) {
                Engine::RaycastHit hit;
                if (stuntman->TryGetFlightHitForPrediction(position, rotation, (next - position) * (1.0f / d),
                                                           d + settings->CollisionSkin(), hit)) {
                    // A sweep that began inside the hit collider reports no point: the step's start stands
                    // in.
                    const Vector3 point = hit.distance > 0.0f ? hit.point : position;
                    // The landing point has to be the last one, so a full list gives up its newest
                    // sample for it.
                    if (count() < maxPoints)
                        points->push_back(point);
                    else
                        points->back() = point;
                    return {true, point, std::max(0.0f, point.x - shot.Origin().x), t + h, count()};
                }
            }
            // The position above needs the velocity from the start of the step, so the velocity
            // may change only now.
            velocity += a * h;
            rotation = OrientAlong(rotation, velocity);
            t += h;
            position = next;
            b -= h;
            // A long step can pass several sample times but stores one point: at an interval of
            // 0.02, a step to 0.05 adds one and moves nextSample to 0.06.
            if (count() < maxPoints && t >= nextSample) {
                points->push_back(position);
                while (nextSample <= t) nextSample += interval;
            }
        }
        if (!std::isfinite(position.x)) break;
    }
    return {false, position, std::max(0.0f, position.x - shot.Origin().x), t, count()};
}

}  // namespace SlingshotGame
