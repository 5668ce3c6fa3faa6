#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "economy/free_rewards/reward_type.h"
#include "persistence/settings/settings.h"

namespace Meta::DailyReward {

// One chain of the free daily reward popup: its tiles in order and the main reward that the
// claims of every chain together unlock.
class ChainRewards {
public:
    std::unique_ptr<DailyReward::Rewards::RewardType> MainReward;
    std::vector<std::unique_ptr<DailyReward::Rewards::RewardType>> Rewards;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("MainReward", MainReward);
        v.Field("Rewards", Rewards);
    }
};

// The chains of the free daily reward popup, used in turn ("Settings/ChainRewardsCollection"),
// and how many claimed tiles unlock the main reward.
class ChainRewardsCollection final : public Thornvale::Settings::TypedSettings<ChainRewardsCollection> {
public:
    static constexpr std::string_view kTypeName = "ChainRewardsCollection";

    int32_t MainRewardUnlockValue = 10;
    std::vector<ChainRewards> ChainsRewards;

    // The chain shown for a saved chain index (taken modulo the count, negatives too); null when
    // there is no chain.
    const ChainRewards* ChainAt(int32_t chainIndex) const;

    void Visit(Engine::FieldVisitor& v) override {
        v.Field("MainRewardUnlockValue", MainRewardUnlockValue);
        v.Field("ChainsRewards", ChainsRewards);
    }
};

// A saved index taken modulo a count, never negative; 0 for an empty count.
int32_t WrapIndex(int32_t index, size_t count);

}  // namespace Meta::DailyReward
