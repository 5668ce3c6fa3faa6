#pragma once
#include "engine/core/event.h"

namespace SlingshotGame {

// The current level's best and last distances.
class ISlingshotLevelProgressService {
public:
    virtual ~ISlingshotLevelProgressService() = default;
    // Best distance of the current level, metres.
    virtual float BestDistance() const = 0;
    // Distance of the last attempt when it stayed below the best; 0 when it set or matched it.
    virtual float LastDistance() const = 0;
    // The last registered attempt beat the best before it.
    virtual bool LastAttemptWasNewBest() const = 0;
    // Keeps the attempt's distance: a new best, or the last distance beside the best.
    virtual void RegisterDistance(float distance) = 0;
    // Clears both distances.
    virtual void Reset() = 0;
    // Raised after every registered distance and after a reset that changed something.
    virtual Engine::Event<>& DistanceUpdatedEvent() = 0;
};

}  // namespace SlingshotGame
