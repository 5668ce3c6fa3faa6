#pragma once
#include <cstdint>

#include "engine/serialization/field_visitor.h"

namespace Bowfolk::Skins {

// How a skin is paid for.
enum class SkinPriceType : int32_t { Currency = 0, Ads = 1 };

inline constexpr Engine::EnumEntry kSkinPriceTypeNames[] = {{"Currency", 0}, {"Ads", 1}};
constexpr Engine::EnumNames FieldEnumNames(SkinPriceType) {
    return {"SkinPriceType", kSkinPriceTypeNames};
}

// What the player must reach before a skin can be bought.
enum class SkinUnlockTargetType : int32_t { CompleteLevel = 0, KillEnemies = 1 };

inline constexpr Engine::EnumEntry kSkinUnlockTargetTypeNames[] = {{"CompleteLevel", 0}, {"KillEnemies", 1}};
constexpr Engine::EnumNames FieldEnumNames(SkinUnlockTargetType) {
    return {"SkinUnlockTargetType", kSkinUnlockTargetTypeNames};
}

// Where a skin was bought: on the skins screen or from the new-skin popup.
enum class SkinBuySource : int32_t { Screen = 0, Offer = 1 };

inline constexpr Engine::EnumEntry kSkinBuySourceNames[] = {{"Screen", 0}, {"Offer", 1}};
constexpr Engine::EnumNames FieldEnumNames(SkinBuySource) {
    return {"SkinBuySource", kSkinBuySourceNames};
}

// A skin as the skins service hands it out.
class ISkin;

}  // namespace Bowfolk::Skins
