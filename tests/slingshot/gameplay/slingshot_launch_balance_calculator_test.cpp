/*
 * Checks how upgrade bonuses become a target distance and how that distance becomes a launch
 * speed. The expected speeds follow the flat-ground range formula, speed = sqrt(range * gravity /
 * sin(2 * angle)). Inputs for which the formula has no usable answer must give a speed of 0, not
 * NaN or infinity.
 */
#include "slingshot/gameplay/slingshot_launch_balance_calculator.h"

#include <gtest/gtest.h>

#include <limits>

#include "slingshot/gameplay/slingshot_game_settings.h"

namespace {

using SlingshotGame::SlingshotGameSettings;
using SlingshotGame::SlingshotLaunchBalanceCalculator;

TEST(SlingshotLaunchBalanceCalculator, TheUpgradesBonusesSetTheHighestLaunchSpeed) {
    struct Case {
        const char* name;
        float referenceAngle;
        float launchForce, aerodynamics;
        float distance, speed;
    };
    // With no bonuses, sqrt(100 * 9.81 / sin 80) is 31.56. Bonuses of 30 and 20 add to the base of
    // 100, and 150 gives 38.65. Bonuses of -80 and -30 would leave -10, which is held at 0. At 0
    // and 90 degrees sin(2 * angle) vanishes, so the target distance stays 100 but the speed is 0.
    const Case cases[] = {
        {"no bonuses", 40, 0, 0, 100, 31.56f},
        {"fifty metres of bonuses", 40, 30, 20, 150, 38.65f},
        {"bonuses below minus the reference", 40, -80, -30, 0, 0},
        {"a flat reference angle", 0, 0, 0, 100, 0},
        {"a straight-up reference angle", 90, 0, 0, 100, 0},
    };
    for (const Case& c : cases) {
        SlingshotGameSettings settings;  // no world: gravity (0, -9.81, 0)
        settings.minLaunchAngle = -89;
        settings.maxLaunchAngle = 89;
        settings.referenceLaunchAngle = c.referenceAngle;
        // A 90-degree reference stays 90 only with a wider range.
        if (c.referenceAngle == 90) settings.maxLaunchAngle = settings.minLaunchAngle = 90;
        const auto balance =
            SlingshotLaunchBalanceCalculator::Calculate(settings, c.launchForce, c.aerodynamics);
        EXPECT_FLOAT_EQ(balance.TargetDistance(), c.distance) << c.name;
        EXPECT_NEAR(balance.MaxLaunchSpeed(), c.speed, 0.01f) << c.name;
    }
}

// Zero gravity, a negative range, NaN and an infinite range all come back as plain 0. The last
// line is the control: sqrt(981) is 31.32 at 45 degrees, so the zeros come from the bad inputs.
TEST(SlingshotLaunchBalanceCalculator, NoSpeedCarriesAnImpossibleOrNonNumericRange) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(SlingshotLaunchBalanceCalculator::CalculateLaunchSpeed(100, 45, 0), 0);
    EXPECT_EQ(SlingshotLaunchBalanceCalculator::CalculateLaunchSpeed(-5, 45, 9.81f), 0);
    EXPECT_EQ(SlingshotLaunchBalanceCalculator::CalculateLaunchSpeed(nan, 45, 9.81f), 0);
    EXPECT_EQ(SlingshotLaunchBalanceCalculator::CalculateLaunchSpeed(100, nan, 9.81f), 0);
    EXPECT_EQ(SlingshotLaunchBalanceCalculator::CalculateLaunchSpeed(inf, 45, 9.81f), 0);
    EXPECT_NEAR(SlingshotLaunchBalanceCalculator::CalculateLaunchSpeed(100, 45, 9.81f), 31.32f, 0.01f);
}

}  // namespace
