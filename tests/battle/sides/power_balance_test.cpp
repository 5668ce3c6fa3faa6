#include "battle/sides/power_balance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Bowfolk::PowerBalance;

// Two thirds health, the rest damage, ties to the even neighbour, never under 1.
TEST(PowerBalance, SplitsAUnitsPowerTwoThirdsHealthTheRestDamage) {
    const struct {
        float power;
        int health;
        int damage;
    } cases[] = {
        {0.75f, 1, 1},    // 0.5 rounds to the even 0 and is raised to 1; 0.75 - 1 < 0 is raised to 1
        {1.0f, 1, 1},     // 0.67 rounds to 1; 1 - 1 = 0 is raised to 1
        {3.0f, 2, 1},     //
        {3.75f, 2, 2},    // 2.5 ties down to 2; 1.75 rounds to 2
        {5.25f, 4, 1},    // 3.5 ties up to 4; 1.25 rounds to 1
        {49.5f, 33, 16},  // a level-1 enemy archer against 135 power
        {0.0f, 1, 1},    {-7.0f, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.power);
        const auto split = PowerBalance::Split(c.power);
        EXPECT_EQ(split.health, c.health);
        EXPECT_EQ(split.damage, c.damage);
    }
}

// Rounding happens in double and is clamped inside int32: a huge or broken power cannot reach an
// undefined float-to-int conversion.
TEST(PowerBalance, StatsStayInsideOneToTheLargestInt) {
    const struct {
        double value;
        int32_t stat;
    } cases[] = {
        {2147483647.4, 2147483647},
        {2147483648.0, 2147483647},
        {1e30, 2147483647},
        {std::numeric_limits<double>::infinity(), 2147483647},
        {-std::numeric_limits<double>::infinity(), 1},
        {std::numeric_limits<double>::quiet_NaN(), 1},
        {2.5, 2},
        {3.5, 4},
        {1000000.5, 1000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(PowerBalance::ToStat(c.value), c.stat);
    }
    const auto huge = PowerBalance::Split(std::numeric_limits<float>::max());
    EXPECT_EQ(huge.health, 2147483647);
    EXPECT_EQ(huge.damage, 2147483647);
}

TEST(PowerBalance, UnitPowerIsZeroWhenTheWeightsSumToNothing) {
    EXPECT_FLOAT_EQ(PowerBalance::UnitPower(1.0f, 135.0f, 1.0f, 3.0f, 1.1f), 49.5f);
    EXPECT_FLOAT_EQ(PowerBalance::UnitPower(2.0f, 100.0f, 0.5f, 5.0f, 1.0f), 20.0f);
    for (const float weights : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(weights);
        EXPECT_EQ(PowerBalance::UnitPower(1.0f, 135.0f, 1.0f, weights, 1.1f), 0.0f);
    }
    EXPECT_EQ(PowerBalance::UnitPower(1.0f, std::numeric_limits<float>::infinity(), 1.0f, 1.0f, 1.0f), 0.0f);
}

TEST(PowerBalance, TheShownEnemyPowerRoundsTiesToEven) {
    EXPECT_EQ(PowerBalance::ShownEnemyPower(100.0f, 5), 116.0f) << "(100 + 5) x 1.1 = 115.5";
    EXPECT_EQ(PowerBalance::ShownEnemyPower(135.0f, 0), 148.0f) << "148.5 goes to the even 148";
}

}  // namespace
