#pragma once
#include <functional>
#include <memory>

#include "economy/chests/chest_setup.h"
#include "engine/random/random.h"

namespace Bowfolk {

// Rolls a chest's loot.
class IChestLootProvider {
public:
    virtual ~IChestLootProvider() = default;
    virtual LootResult CalculateLootResult(const ChestSetup& chest) = 0;
    virtual LootResult CalculateIslandChestResult(const ChestSetup& chest) = 0;
};

// The rolls: counts drawn in their range and cut to their round value; the ordinary roll
// scales by the land, the island roll asks the balance for its amount. A reversed range is an
// error line naming the chest and rolls its lower bound.
class ChestLootProvider final : public IChestLootProvider {
public:
    using LandIndex = std::function<int32_t()>;
    using IslandReward = std::function<float(const Thornvale::Wallet::ICurrencyType&, int32_t)>;

    ChestLootProvider(std::shared_ptr<Engine::Random> random, LandIndex landIndex, IslandReward islandReward);

    LootResult CalculateLootResult(const ChestSetup& chest) override;
    LootResult CalculateIslandChestResult(const ChestSetup& chest) override;

    // c cut down to a multiple of round (0 for a round of 0; a negative round as its size).
    static int32_t RoundDown(int32_t c, int32_t round);

private:
    int32_t Draw(const ChestSetup& chest, const LootSetup& entry);

    std::shared_ptr<Engine::Random> random_;
    LandIndex landIndex_;
    IslandReward islandReward_;
};

}  // namespace Bowfolk
