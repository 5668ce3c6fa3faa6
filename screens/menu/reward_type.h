#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/serialization/field_visitor.h"
#include "screens/menu/ui_reward_type_id.h"

// The reward-kind assets live in Gameplay::UI: the game has other RewardType types elsewhere.
namespace Gameplay::UI {

// A kind of reward shown as flying objects (a data asset): its picture, the flying object's
// template, how many objects stand for an amount and what each carries. The base shows nothing
// and pays nothing; kinds such as MoneyReward fill in what they need.
class RewardType {
public:
    virtual ~RewardType() = default;

    virtual std::string_view TypeName() const { return "RewardType"; }
    // The sprite name; empty for none.
    virtual std::string Icon() const { return {}; }
    // The template holding the RewardObjectUI that releases the icons; empty for none.
    virtual std::string RewardObjectPrefab() const { return {}; }
    virtual std::optional<Bowfolk::UIRewardTypeId> RewardTypeId() const { return std::nullopt; }
    virtual bool RewardAfterLuckySpin() const { return false; }
    virtual int CountPerObject(float /*value*/) const { return 1; }
    virtual int GetUIObjectsCount(float /*value*/) const { return 0; }
    virtual std::string GetText(float /*value*/) const { return {}; }
    virtual void Reward(float /*value*/) {}

    virtual void Visit(Engine::FieldVisitor& /*v*/) {}
};

}  // namespace Gameplay::UI
