#pragma once
#include <cstdint>

namespace Bowfolk {

// One unit's share of its side's power: two thirds health, the rest damage.
struct PowerSplit {
    int32_t health = 1;
    int32_t damage = 1;
};

// The arithmetic of the enemy's power balance, kept apart so the rounding rules are one place.
class PowerBalance {
public:
    static constexpr int32_t kMinStat = 1;
    static constexpr int32_t kMaxStat = 2147483647;
    static constexpr float kEnemyPowerShownFactor = 1.1f;

    // Nearest whole number, ties to the even neighbour, in double so a huge float never reaches
    // an out-of-range integer conversion; clamped to [kMinStat, kMaxStat]. NaN is kMinStat.
    static int32_t ToStat(double value);
    // health = g / 3 x 2 and damage = g - health, each made a stat.
    static PowerSplit Split(float unitPower);
    // d x p x multiplier / weights x modifier in single precision; 0 when the weights sum to 0
    // or less, or the result is not finite, so every unit then gets the least stats.
    static float UnitPower(float difficulty, float playerPower, float multiplier, float weights,
                           float modifier);
    // The enemy power the menu shows: (p + levelId) x 1.1, rounded ties to even.
    static float ShownEnemyPower(float playerPower, int levelId);
};

}  // namespace Bowfolk
