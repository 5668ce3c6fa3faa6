/*
 * Turns a currency amount into a number of flying objects and a rounded share for each, with one
 * corrected object count behind both answers.
 */
#include "screens/results/money_reward.h"

#include <cfenv>
#include <cmath>

#include "engine/log/log.h"

namespace Bowfolk {

std::optional<UIRewardTypeId> MoneyReward::RewardTypeId() const {
    if (rewardTypeId.empty()) return std::nullopt;
    return UIRewardTypeId{rewardTypeId};
}

int32_t MoneyReward::CoinsCount() const {
    if (uiCoinsCount >= 1) return uiCoinsCount;
    // The flag is mutable so that this const method can warn just once per instance.
    if (!warned_) {
        Engine::Log::Warning("[MoneyReward] uiCoinsCount is {}; one flying object stands for the payout",
                             uiCoinsCount);
        warned_ = true;
    }
    return 1;
}

int MoneyReward::CountPerObject(float value) const {
    // With 4 objects, 10 gives 2.5 and becomes 2, while 14 gives 3.5 and becomes 4.
    const float share = value / static_cast<float>(CoinsCount());
    // The default rounding mode takes halves to the even neighbour.
    return static_cast<int>(std::nearbyint(share));
}

int MoneyReward::GetUIObjectsCount(float) const {
    return CoinsCount();
}

void MoneyReward::Visit(Engine::FieldVisitor& v) {
    v.Field("rewardObjectPrefab", rewardObjectPrefab);
    v.Field("rewardTypeId", rewardTypeId);
    v.Field("uiCoinsCount", uiCoinsCount);
}

}  // namespace Bowfolk
