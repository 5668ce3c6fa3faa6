#pragma once
#include <vector>

#include "persistence/contracts/hero_archetype.h"

namespace Thornvale::Bowfolk {

// Every hero of the game, in the settings' order: the hero list of the heroes' save records.
class IHeroArchetypes {
public:
    virtual ~IHeroArchetypes() = default;
    virtual const std::vector<::Bowfolk::Settings::HeroArchetype>& AllHeroesArchetypes() const = 0;
};

}  // namespace Thornvale::Bowfolk
