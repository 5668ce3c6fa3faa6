#pragma once
#include "slingshot/contracts/i_slingshot_level_provider.h"

namespace SlingshotGame {

// The current slingshot level, kept in memory from 1. Replaced by the saved provider of issue
// "The slingshot mode: its composition, the way in and out, attempt statistics and distance progress".
class SlingshotLevelProvider final : public ISlingshotLevelProvider {
public:
    int CurrentLevelNumber() const override { return currentLevelNumber_; }
    void MoveToNextLevel() override { ++currentLevelNumber_; }

private:
    int currentLevelNumber_ = 1;
};

}  // namespace SlingshotGame
