#pragma once
#include <cstdint>

#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

// The kind of a fighting unit; it keys the per-kind boosts and skins.
enum class UnitType : int32_t { Default = 0, ZeusArcher = 1, YmirArcher = 2, Hero = 3 };

inline constexpr Engine::EnumEntry kUnitTypeNames[] = {
    {"Default", 0}, {"ZeusArcher", 1}, {"YmirArcher", 2}, {"Hero", 3}};
constexpr Engine::EnumNames FieldEnumNames(UnitType) {
    return {"UnitType", kUnitTypeNames};
}

}  // namespace Bowfolk
