/*
 * Turns difficulty and the player's power into whole-number stats for enemy units. UnitPower
 * yields a float share, Split cuts it into health and damage, and ToStat does the rounding and
 * clamping; none of them keeps state.
 */
#include "battle/sides/power_balance.h"

#include <cmath>

namespace Bowfolk {

int32_t PowerBalance::ToStat(double value) {
    if (std::isnan(value)) return kMinStat;
    // std::nearbyint rounds in the current mode, which is to nearest with ties to even.
    const double rounded = std::nearbyint(value);
    if (rounded <= static_cast<double>(kMinStat)) return kMinStat;
    if (rounded >= static_cast<double>(kMaxStat)) return kMaxStat;
    return static_cast<int32_t>(rounded);
}

PowerSplit PowerBalance::Split(float unitPower) {
    PowerSplit split;
    const float health = unitPower / 3.0f * 2.0f;
    split.health = ToStat(static_cast<double>(health));
    // Subtracting the rounded health keeps the sum close to the power: 10 gives 6.67, so health 7
    // and damage 3. A power of 0 gives 1 and 1, as damage -1 is clamped.
    const float damage = unitPower - static_cast<float>(split.health);
    split.damage = ToStat(static_cast<double>(damage));
    return split;
}

float PowerBalance::UnitPower(float difficulty, float playerPower, float multiplier, float weights,
                              float modifier) {
    if (!(weights > 0.0f)) return 0.0f;
    const float power = difficulty * playerPower * multiplier / weights * modifier;
    return std::isfinite(power) ? power : 0.0f;
}

float PowerBalance::ShownEnemyPower(float playerPower, int levelId) {
    const float shown = (playerPower + static_cast<float>(levelId)) * kEnemyPowerShownFactor;
    if (!std::isfinite(shown)) return 0.0f;
    return static_cast<float>(std::nearbyint(static_cast<double>(shown)));
}

}  // namespace Bowfolk
