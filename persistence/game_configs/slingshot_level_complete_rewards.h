#pragma once
#include <vector>

#include "framework/tools/money_setup.h"

namespace SlingshotGame {

// What a completed level pays: one currency amount per entry.
struct SlingshotLevelCompleteRewards {
    std::vector<Wallet::Currencies::MoneySetup> Currencies;
    void Visit(Engine::FieldVisitor& v) { v.Field("Currencies", Currencies); }
};

// The level-complete rewards of the mode's config, one row per level number from 1; empty by
// default.
struct SlingshotLevelCompleteRewardsSetup {
    std::vector<SlingshotLevelCompleteRewards> Rewards;

    // The row of a level number, clamped into the table so levels past it use the last row;
    // null for an empty table.
    const SlingshotLevelCompleteRewards* GetReward(int levelNumber) const {
        if (Rewards.empty()) return nullptr;
        const long long last = static_cast<long long>(Rewards.size()) - 1;
        long long index = static_cast<long long>(levelNumber) - 1;
        if (index < 0) index = 0;
        if (index > last) index = last;
        return &Rewards[static_cast<size_t>(index)];
    }
    void Visit(Engine::FieldVisitor& v) { v.Field("Rewards", Rewards); }
};

}  // namespace SlingshotGame
