#pragma once
#include "collection/contracts/i_god_level_reward_service.h"

namespace Bowfolk {

// No god tokens for any level, until the collection's god reward service is bound.
class GodLevelRewardServiceStandIn final : public IGodLevelRewardService {
public:
    std::optional<Thornvale::Wallet::Money> GetReward(int /*levelId*/) const override { return std::nullopt; }
};

}  // namespace Bowfolk
