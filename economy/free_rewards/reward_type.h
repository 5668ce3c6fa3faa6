#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/math/vector2_int.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"

namespace Engine {
class Random;
}

// The kinds of reward a free daily reward tile can hold (not the calendar's RewardType).
namespace Meta::DailyReward::Rewards {

// One reward of a tile: its name and the logos of its active and inactive looks.
class RewardType {
public:
    // Abstract: every reward is one of the kinds below, named by its "$type".
    virtual ~RewardType() = 0;

    std::string Name;
    // Sprite names.
    std::string ActiveRewardLogo;
    std::string InactiveRewardLogo;

    // The text a tile shows for this reward.
    virtual std::string GetRewardText() const { return Name; }
    virtual void Visit(Engine::FieldVisitor& v);
};

// An amount of one currency, drawn in [RewardCount.x, RewardCount.y) and cut down to a multiple
// of RoundValue.
class CurrencyReward final : public RewardType {
public:
    // The currency's name, as the currency registry knows it ("Gold", "Gem").
    std::string CurrencyType;
    Engine::Vector2Int RewardCount;
    int32_t RoundValue = 0;

    std::string GetRewardText() const override;
    // One draw from `random`; a RoundValue of 0 gives 0.
    int32_t RollAmount(Engine::Random& random) const;
    void Visit(Engine::FieldVisitor& v) override;
};

// A chest, opened through the chest coordinator.
class ChestReward final : public RewardType {
public:
    // The chest asset ("Settings/Chests/Regular").
    std::string ChestSetup;

    void Visit(Engine::FieldVisitor& v) override;
};

// The "$type" names the settings use for the kinds.
std::span<const Engine::PolymorphicType<RewardType>> FieldPolymorphicTypes(RewardType*);

}  // namespace Meta::DailyReward::Rewards
