#pragma once
#include "slingshot/contracts/i_slingshot_level_progress_service.h"

namespace SlingshotGame {

// The current level's best and last distances, in memory. Replaced by the saved progress of
// issue "The slingshot mode: its composition, the way in and out, attempt statistics and distance progress".
class SlingshotLevelProgressService final : public ISlingshotLevelProgressService {
public:
    float BestDistance() const override { return bestDistance_; }
    float LastDistance() const override { return lastDistance_; }
    // A new best clears the last distance, so only the best marker shows; a negative distance or
    // one that is not a number counts as 0, after a warning.
    void RegisterDistance(float distance) override;
    void Reset() override;
    Engine::Event<>& DistanceUpdatedEvent() override { return distanceUpdated_; }

private:
    float bestDistance_ = 0.0f;
    float lastDistance_ = 0.0f;
    Engine::Event<> distanceUpdated_;
};

}  // namespace SlingshotGame
