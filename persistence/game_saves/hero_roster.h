#pragma once
// What the hero and god save records need of the heroes' and gods' settings: the archetypes'
// stored save names and the gods' names. The settings classes implement these lookups.
#include "persistence/contracts/god_asset.h"
#include "persistence/contracts/hero_archetype.h"
#include "persistence/contracts/igod_assets.h"
#include "persistence/contracts/ihero_archetypes.h"

namespace Thornvale::Bowfolk::Save {

// A hero archetype as its save record sees it: the settings' own record.
using HeroArchetype = ::Bowfolk::Settings::HeroArchetype;
using IHeroArchetypes = ::Thornvale::Bowfolk::IHeroArchetypes;

// A god as its save record sees it: the collection's own record (its name keys the save record).
using GodAsset = ::Thornvale::Bowfolk::GodAsset;
using IGodAssets = ::Thornvale::Bowfolk::IGodAssets;

}  // namespace Thornvale::Bowfolk::Save
