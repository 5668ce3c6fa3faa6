#pragma once
#include <cstdint>

#include "engine/serialization/field_visitor.h"

// The small enumerations that travel inside the game's signals.
namespace Bowfolk {

// Where an opened chest came from.
enum class ChestOpenSource : int32_t {
    DailyRewards = 0,
    FreeRewards = 1,
    Island = 2,
    Shop = 3,
    StarterPack = 4
};

inline constexpr Engine::EnumEntry kChestOpenSourceNames[] = {
    {"DailyRewards", 0}, {"FreeRewards", 1}, {"Island", 2}, {"Shop", 3}, {"StarterPack", 4}};
constexpr Engine::EnumNames FieldEnumNames(ChestOpenSource) {
    return {"ChestOpenSource", kChestOpenSourceNames};
}

namespace Signals {

// How a side's turn ended.
enum class LevelState : int32_t { InProgress = 0, Win = 1, Lose = 2, Leave = 3, Restart = 4 };

inline constexpr Engine::EnumEntry kLevelStateNames[] = {
    {"InProgress", 0}, {"Win", 1}, {"Lose", 2}, {"Leave", 3}, {"Restart", 4}};
constexpr Engine::EnumNames FieldEnumNames(LevelState) {
    return {"LevelState", kLevelStateNames};
}

// What an upgrade was paid with: coins, or nothing (after a rewarded advertisement).
enum class CurrencyType : int32_t { Coins = 0, Free = 1 };

inline constexpr Engine::EnumEntry kCurrencyTypeNames[] = {{"Coins", 0}, {"Free", 1}};
constexpr Engine::EnumNames FieldEnumNames(CurrencyType) {
    return {"CurrencyType", kCurrencyTypeNames};
}

}  // namespace Signals
}  // namespace Bowfolk
