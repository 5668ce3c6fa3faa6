#pragma once
#include "slingshot/gameplay/slingshot_shot_data.h"

namespace SlingshotGame {

class SlingshotGameSettings;

// Turns the upgrades' distance bonuses into the highest launch speed; pure, single precision.
class SlingshotLaunchBalanceCalculator {
public:
    static SlingshotLaunchBalance Calculate(const SlingshotGameSettings& settings, float launchForceMeters,
                                            float aerodynamicsMeters);
    // The speed that carries a projectile `distance` metres over flat ground at `angle` degrees
    // under a gravity of that magnitude; 0 when no speed does (or the inputs are not numbers).
    static float CalculateLaunchSpeed(float distance, float angle, float gravity);
};

}  // namespace SlingshotGame
