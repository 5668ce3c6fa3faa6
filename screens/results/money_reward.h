#pragma once
#include <string>

#include "screens/menu/reward_type.h"

namespace Bowfolk {

// Gold (or another currency amount) shown as a handful of flying coins: `uiCoinsCount` objects
// stand for any payout, each carrying an equal share of it.
class MoneyReward : public Gameplay::UI::RewardType {
public:
    std::string_view TypeName() const override { return "MoneyReward"; }
    std::string RewardObjectPrefab() const override { return rewardObjectPrefab; }
    std::optional<UIRewardTypeId> RewardTypeId() const override;
    // The share of one object: value / uiCoinsCount to the nearest whole number, halves to even.
    int CountPerObject(float value) const override;
    int GetUIObjectsCount(float value) const override;

    void Visit(Engine::FieldVisitor& v) override;

    std::string rewardObjectPrefab;
    std::string rewardTypeId;
    int32_t uiCoinsCount = 1;

private:
    // The count of objects in use: a count below 1 would divide by zero and is taken as 1.
    int32_t CoinsCount() const;
    mutable bool warned_ = false;
};

}  // namespace Bowfolk
