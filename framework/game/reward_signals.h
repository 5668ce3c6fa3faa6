#pragma once
// Signals of chests and claimed rewards.
#include <cstdint>

#include "framework/game/signal_enums.h"
#include "framework/game/signal_payloads.h"

namespace Bowfolk::Signals {

// A chest was opened, and where it came from.
struct ChestOpened {
    Bowfolk::ChestType ChestType = Bowfolk::ChestType::Regular;
    ChestOpenSource Source = ChestOpenSource::DailyRewards;
};

// A daily reward was applied and claimed.
struct DailyRewardClaimed {
    int32_t RewardIndex = 0;
};

// A free-reward claim finished on the daily-reward screen.
struct FreeRewardClaimed {
    int32_t CountRewardsAtOnce = 0;
    bool IsMainReward = false;
};

// The win screen's advertisement bonus was given.
struct GiveWinAdRewardBonus {};

}  // namespace Bowfolk::Signals
