#pragma once
// What the hero and god save records need of the heroes' and gods' settings: the archetypes'
// stored save names and the gods' names. The settings classes implement these lookups.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "persistence/game_configs/god_asset.h"
#include "persistence/game_configs/hero_archetype.h"

namespace Thornvale::Bowfolk::Save {

// A hero archetype as its save record sees it: the settings' own record.
using HeroArchetype = ::Bowfolk::Settings::HeroArchetype;

// Every hero of the game, in the settings' order.
class IHeroArchetypes {
public:
    virtual ~IHeroArchetypes() = default;
    virtual std::vector<HeroArchetype> AllHeroesArchetypes() const = 0;
};

// A god as its save record sees it: the collection's own record (its name keys the save record).
using GodAsset = ::Thornvale::Bowfolk::GodAsset;

// Every god of the game, in the collection's order.
class IGodAssets {
public:
    virtual ~IGodAssets() = default;
    virtual std::vector<GodAsset> GodAssets() const = 0;
};

}  // namespace Thornvale::Bowfolk::Save
