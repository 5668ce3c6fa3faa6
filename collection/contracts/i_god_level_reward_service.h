#pragma once
#include <optional>

#include "economy/contracts/money.h"

namespace Bowfolk {

// The god tokens a won level pays.
class IGodLevelRewardService {
public:
    virtual ~IGodLevelRewardService() = default;
    // Empty when the level pays no tokens (before the gods unlock, among others).
    virtual std::optional<Thornvale::Wallet::Money> GetReward(int levelId) const = 0;
};

}  // namespace Bowfolk
