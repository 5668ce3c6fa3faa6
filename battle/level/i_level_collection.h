#pragma once
#include <string>

namespace Bowfolk {

// One land's levels, as the level numbering reads them (level = index inside the pack).
class ILevelPack {
public:
    virtual ~ILevelPack() = default;
    virtual int LevelsCount() const = 0;
    virtual std::string GetLevelName(int level) const = 0;
    // The level's feature as text: "Default", "Army" or "Boss".
    virtual std::string GetLevelType(int level) const = 0;
    virtual float GetLevelDifficulty(int level) const = 0;
    // Puts the asset's own templates back when a remote list left the pack without levels; false
    // when the asset has none either.
    virtual bool RestoreDefaultTemplates() = 0;
};

// The lands in order; pack numbers past the end wrap, so the lands repeat without end.
class ILevelCollection {
public:
    virtual ~ILevelCollection() = default;
    virtual int PacksCount() const = 0;
    // The pack at `pack` modulo PacksCount(); pack numbers are never negative.
    virtual ILevelPack& GetPack(int pack) = 0;
};

}  // namespace Bowfolk
