#pragma once
#include <cstdint>
#include <string>

#include "engine/serialization/field_visitor.h"

namespace Thornvale::Bowfolk::Meta::DailyRewards {

// What one day of the calendar gives.
enum class RewardType : int32_t {
    Gold = 0,
    Gems = 1,
    BoosterBomb = 10,
    ChestT1 = 20,
    ChestT2 = 21,
};
inline constexpr Engine::EnumEntry kRewardTypeNames[] = {
    {"Gold", 0}, {"Gems", 1}, {"BoosterBomb", 10}, {"ChestT1", 20}, {"ChestT2", 21}};
constexpr Engine::EnumNames FieldEnumNames(RewardType) {
    return {"RewardType", kRewardTypeNames};
}

// Whether `type` is one of the listed reward types (data may hold any number).
constexpr bool IsKnown(RewardType type) {
    return FieldEnumNames(type).FindValue(static_cast<int64_t>(type)) != nullptr;
}

// The name data gives the type, or its number when it has none.
inline std::string RewardTypeName(RewardType type) {
    const Engine::EnumEntry* entry = FieldEnumNames(type).FindValue(static_cast<int64_t>(type));
    return entry ? std::string(entry->name) : std::to_string(static_cast<int32_t>(type));
}

namespace RewardTypeExtension {
// The two chest days.
constexpr bool IsChest(RewardType type) {
    return type == RewardType::ChestT1 || type == RewardType::ChestT2;
}
}  // namespace RewardTypeExtension

}  // namespace Thornvale::Bowfolk::Meta::DailyRewards
