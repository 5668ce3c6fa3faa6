#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Thornvale::Bowfolk {

// The saved hero levels the hero prices and gem rewards read.
class IHeroLevels {
public:
    virtual ~IHeroLevels() = default;
    // The saved level of the hero with this save key; empty when it has no record.
    virtual std::optional<int32_t> LevelOf(const std::string& saveKey) const = 0;
    // The lowest level among bought heroes (the first in record order among equals); empty
    // when no hero is bought or there are no records.
    virtual std::optional<int32_t> LowestBoughtHeroLevel() const = 0;
};

}  // namespace Thornvale::Bowfolk
