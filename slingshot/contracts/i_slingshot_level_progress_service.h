#pragma once
#include <optional>

#include "engine/core/event.h"
#include "slingshot/contracts/slingshot_attempt_body_data.h"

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
    // The last attempt's body pose; none before the first attempt of the level.
    virtual const std::optional<SlingshotAttemptBodyData>& LastAttemptBody() const = 0;
    // Keeps the attempt's distance (a new best, or the last distance beside the best) and its pose.
    virtual void RegisterDistance(float distance, std::optional<SlingshotAttemptBodyData> body) = 0;
    void RegisterDistance(float distance) { RegisterDistance(distance, std::nullopt); }
    // Clears both distances and the pose.
    virtual void Reset() = 0;
    // Raised after every registered distance and after a reset that changed something.
    virtual Engine::Event<>& DistanceUpdatedEvent() = 0;
};

}  // namespace SlingshotGame
