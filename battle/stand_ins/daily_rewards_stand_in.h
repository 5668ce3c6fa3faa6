#pragma once
#include "meta/contracts/i_daily_rewards.h"

namespace Bowfolk {

// A daily-reward calendar that never opens, until the meta flow's calendar is bound.
class DailyRewardsStandIn final : public IDailyRewards {
public:
    void CheckStatus() override {}
};

}  // namespace Bowfolk
