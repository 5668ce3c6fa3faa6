#pragma once
#include <cstdint>
#include <string>

#include "engine/serialization/field_visitor.h"

namespace Thornvale::Bowfolk::UI {

// The screen spots reward icons can fly to; a spot registers its attractor under its key.
enum class AttractorKey : int32_t {
    GoldCurrencyView = 0,
    GemsCurrencyView = 1,
    DavizerCurrencyView = 2,
    SlingshotTickets = 3,
    SlingshotCoins = 4,
    OffScreenBottom = 100,
};

inline constexpr Engine::EnumEntry kAttractorKeyNames[] = {
    {"GoldCurrencyView", 0}, {"GemsCurrencyView", 1}, {"DavizerCurrencyView", 2},
    {"SlingshotTickets", 3}, {"SlingshotCoins", 4},   {"OffScreenBottom", 100},
};
constexpr Engine::EnumNames FieldEnumNames(AttractorKey) {
    return {"AttractorKey", kAttractorKeyNames};
}

// The kind of emitter template an effect plays on.
enum class ParticleImagePreset : int32_t {
    Default = 0,
};

inline constexpr Engine::EnumEntry kParticleImagePresetNames[] = {{"Default", 0}};
constexpr Engine::EnumNames FieldEnumNames(ParticleImagePreset) {
    return {"ParticleImagePreset", kParticleImagePresetNames};
}

// Every preset, for the per-preset emitter pools.
inline constexpr ParticleImagePreset kAllParticleImagePresets[] = {ParticleImagePreset::Default};

// The enumerator's name, or its number when it has none.
template <typename E>
std::string EnumName(E value) {
    const Engine::EnumNames names = FieldEnumNames(value);
    if (const Engine::EnumEntry* entry = names.FindValue(static_cast<int64_t>(value)))
        return std::string(entry->name);
    return std::to_string(static_cast<int64_t>(value));
}

}  // namespace Thornvale::Bowfolk::UI
