#pragma once
#include "collection/contracts/i_hero_manager.h"

namespace Bowfolk {

// The heroes of a player who owns none, until the collection's hero manager is bound.
class HeroManagerStandIn final : public IHeroManager {
public:
    void InitHeroes() override {}
};

}  // namespace Bowfolk
