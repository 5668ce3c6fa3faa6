#pragma once
#include "collection/contracts/i_hero_cage_service.h"

namespace Bowfolk {

// A hero cage that is never due, until the collection's cage service is bound.
class HeroCageServiceStandIn final : public IHeroCageService {
public:
    bool ShouldSpawnCage(int /*levelId*/) const override { return false; }
    const Settings::HeroArchetype* ActiveHeroArchetype() const override { return nullptr; }
    void OnLevelWon(int /*levelId*/) override {}
};

}  // namespace Bowfolk
