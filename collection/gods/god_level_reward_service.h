#pragma once
#include <memory>
#include <optional>

#include "collection/contracts/i_god_level_reward_service.h"
#include "collection/gods/god_currencies.h"
#include "collection/gods/god_level_access.h"

namespace Thornvale::Bowfolk {
class BalanceConfig;
class FeaturesConfig;
}  // namespace Thornvale::Bowfolk

namespace Bowfolk {

class GodPerkAccess;

// The god tokens a won level pays: from the gods' unlock level on, the first three gods of the
// collection take turns, each paid a share of its own next upgrade price in tokens.
class GodLevelRewardService final : public IGodLevelRewardService {
public:
    static constexpr int RewardGodsCount = 3;

    GodLevelRewardService(std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balance,
                          std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> features,
                          std::shared_ptr<GodPerkAccess> perks, std::shared_ptr<GodsCollectionInstance> gods,
                          std::shared_ptr<const GodCurrencies> currencies);

    // Empty before the gods unlock, for a share of 0, and (with an error line) for bad tuning.
    std::optional<Thornvale::Wallet::Money> GetReward(int levelId) const override;

private:
    std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balance_;
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> features_;
    std::shared_ptr<GodPerkAccess> perks_;
    std::shared_ptr<GodsCollectionInstance> gods_;
    std::shared_ptr<const GodCurrencies> currencies_;
};

}  // namespace Bowfolk
