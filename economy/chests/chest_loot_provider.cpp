/*
 * Turns a chest's loot table into counts in list order. Both rolls share Draw and RoundDown but
 * differ in order: the ordinary roll rounds and then scales by land, while the island roll gets
 * its amount first and rounds last.
 */
#include "economy/chests/chest_loot_provider.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/log/log.h"
#include "engine/math/mathf.h"

namespace Bowfolk {

ChestLootProvider::ChestLootProvider(std::shared_ptr<Engine::Random> random, LandIndex landIndex,
                                     IslandReward islandReward)
    : random_(random ? std::move(random) : std::make_shared<Engine::Random>(1)),
      landIndex_(std::move(landIndex)),
      islandReward_(std::move(islandReward)) {}

int32_t ChestLootProvider::RoundDown(int32_t c, int32_t round) {
    if (round == 0) return 0;
    const int32_t size = round < 0 ? -round : round;
    // Integer division cuts toward zero: 127 with a round of 50 gives 100, and -7 with 5 gives -5.
    return (c / size) * size;
}

int32_t ChestLootProvider::Draw(const ChestSetup& chest, const LootSetup& entry) {
    if (entry.CountMax < entry.CountMin) {
        Engine::Log::Error("[ChestLootProvider] The chest '{}' has the reversed range ({}, {}); {} is used",
                           chest.name, entry.CountMin, entry.CountMax, entry.CountMin);
        return entry.CountMin;
    }
    return random_->Range(entry.CountMin, entry.CountMax);
}

LootResult ChestLootProvider::CalculateLootResult(const ChestSetup& chest) {
    LootResult result;
    const int32_t land = landIndex_ ? landIndex_() : 0;
    for (const LootSetup& entry : chest.Loot) {
        // Widened to 64 bits before scaling. A draw of 127 with a round of 50 on land 2 gives 100
        // * 3 = 300.
        int64_t c = RoundDown(Draw(chest, entry), entry.RoundValue);
        // Stops at the largest int rather than wrapping to a count that would credit nothing.
        if (entry.IsScaledByIsland) c *= static_cast<int64_t>(land) + 1;
        result.Loots.push_back(
            {entry.Currency, static_cast<int32_t>(std::clamp<int64_t>(c, std::numeric_limits<int32_t>::min(),
                                                                      std::numeric_limits<int32_t>::max()))});
    }
    return result;
}

LootResult ChestLootProvider::CalculateIslandChestResult(const ChestSetup& chest) {
    LootResult result;
    for (const LootSetup& entry : chest.Loot) {
        // The reward function takes the currency by reference, so an entry without one is left out
        // and the result can be shorter than the table.
        if (!entry.Currency) continue;
        const int32_t d = Draw(chest, entry);
        const float r = islandReward_ ? islandReward_(*entry.Currency, d) : static_cast<float>(d);
        // A reward of 137.9 with a round of 25 becomes 137, then 125.
        result.Loots.push_back(
            {entry.Currency, RoundDown(Engine::Mathf::SaturateToInt(std::trunc(r)), entry.RoundValue)});
    }
    return result;
}

}  // namespace Bowfolk
