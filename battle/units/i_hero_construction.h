#pragma once
#include "persistence/contracts/hero_archetype.h"

namespace Bowfolk {

// A construction on the castle's points that is one of the player's heroes: which hero it is and
// its level-up. The heroes of the hero collection carry it; other constructions do not.
class IHeroConstruction {
public:
    virtual ~IHeroConstruction() = default;
    virtual const Settings::HeroArchetype& heroArchetype() const = 0;
    // One level up; the hero raises its saved level itself.
    virtual void Upgrade() = 0;
    // Health again from its level and the boosts just set; `preserveHealthRatio` keeps the share
    // of health it had, else it is healed to full. Nothing by default.
    virtual void RefreshGodPerks(bool /*preserveHealthRatio*/) {}
    // The puff of a hero appearing on its point. Nothing by default.
    virtual void PlayPoofParticle() {}
};

}  // namespace Bowfolk
