#pragma once
#include <cstdint>

#include "engine/serialization/field_visitor.h"

namespace Thornvale::Bowfolk {

// The player's battle abilities; None marks a level that hands out no ability.
enum class AbilityType : int32_t { None = 0, Bomb = 1, DoublingArrows = 2, Army = 3, Pig = 4, Meteor = 5 };

inline constexpr Engine::EnumEntry kAbilityTypeNames[] = {{"None", 0}, {"Bomb", 1}, {"DoublingArrows", 2},
                                                          {"Army", 3}, {"Pig", 4},  {"Meteor", 5}};
constexpr Engine::EnumNames FieldEnumNames(AbilityType) {
    return {"AbilityType", kAbilityTypeNames};
}

}  // namespace Thornvale::Bowfolk
