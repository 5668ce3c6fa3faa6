#pragma once
#include "persistence/contracts/hero_archetype.h"

namespace Bowfolk {

// The hero cage that may stand on the battlefield, and the key a won level may drop for it.
class IHeroCageService {
public:
    virtual ~IHeroCageService() = default;
    // Whether the cage stands on this level's battlefield.
    virtual bool ShouldSpawnCage(int levelId) const = 0;
    // The hero of the active cage; null without one.
    virtual const Settings::HeroArchetype* ActiveHeroArchetype() const = 0;
    // Drops a cage key when one is due at that level.
    virtual void OnLevelWon(int levelId) = 0;
};

}  // namespace Bowfolk
