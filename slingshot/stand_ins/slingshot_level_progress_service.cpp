/*
 * Sorts each finished distance into best or last and raises the update event once both fields are
 * settled.
 */
#include "slingshot/stand_ins/slingshot_level_progress_service.h"

#include <cmath>

#include "engine/log/log.h"

namespace SlingshotGame {

void SlingshotLevelProgressService::RegisterDistance(float distance) {
    if (!std::isfinite(distance) || distance < 0.0f) {
        Engine::Log::Warning("[SlingshotLevelProgressService] The distance {} is no distance; it counts as 0",
                             distance);
        distance = 0.0f;
    }
    // Only a strictly greater distance is a new best. From a best of 50, 60 gives best 60 and last
    // 0; a second 60 then becomes the last.
    if (distance > bestDistance_) {
        bestDistance_ = distance;
        lastDistance_ = 0.0f;
    } else {
        lastDistance_ = distance;
    }
    distanceUpdated_.Invoke();
}

void SlingshotLevelProgressService::Reset() {
    bestDistance_ = 0.0f;
    lastDistance_ = 0.0f;
    distanceUpdated_.Invoke();
}

}  // namespace SlingshotGame
