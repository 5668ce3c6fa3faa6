/*
 * Implements the reward kinds: the text and amount of a currency reward, the fields each kind
 * reads, and the table that maps type names to classes.
 */
#include "economy/free_rewards/reward_type.h"

#include <array>

#include "engine/random/random.h"

namespace Meta::DailyReward::Rewards {

// A pure virtual destructor still needs a body, because the derived destructors call it.
RewardType::~RewardType() = default;

void RewardType::Visit(Engine::FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("ActiveRewardLogo", ActiveRewardLogo);
    v.Field("InactiveRewardLogo", InactiveRewardLogo);
}

std::string CurrencyReward::GetRewardText() const {
    return std::to_string(RewardCount.x) + "-" + std::to_string(RewardCount.y);
}

int32_t CurrencyReward::RollAmount(Engine::Random& random) const {
    // The draw comes before the zero check, so the random sequence advances even when the result
    // is 0.
    const int32_t drawn = random.Range(RewardCount.x, RewardCount.y);
    if (RoundValue == 0) return 0;
    // Integer division cuts downwards: 47 with a RoundValue of 5 gives 9 * 5 = 45, and a draw of 3
    // gives 0.
    return drawn / RoundValue * RoundValue;
}

void CurrencyReward::Visit(Engine::FieldVisitor& v) {
    RewardType::Visit(v);
    v.Field("CurrencyType", CurrencyType);
    v.Field("RewardCount", RewardCount);
    v.Field("RoundValue", RoundValue);
}

void ChestReward::Visit(Engine::FieldVisitor& v) {
    RewardType::Visit(v);
    v.Field("ChestSetup", ChestSetup);
}

std::span<const Engine::PolymorphicType<RewardType>> FieldPolymorphicTypes(RewardType*) {
    static const std::array<Engine::PolymorphicType<RewardType>, 2> kTypes{
        Engine::PolymorphicTypeOf<RewardType, CurrencyReward>("CurrencyReward"),
        Engine::PolymorphicTypeOf<RewardType, ChestReward>("ChestReward"),
    };
    return kTypes;
}

}  // namespace Meta::DailyReward::Rewards
