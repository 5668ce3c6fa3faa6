#pragma once
#include <string_view>

#include "persistence/contracts/hero_archetype.h"

namespace Bowfolk {

// The walk to the tavern after a hero was won, as the hero cage popup and the main menu open it
// by key from below the tutorials and hand it the hero before showing it.
class IHeroTavernTutorial {
public:
    static constexpr std::string_view kAddressableKey = "HeroTavernTutorial";

    virtual ~IHeroTavernTutorial() = default;
    // The hero to walk to; the tutorial then knows it was started by a claim.
    virtual void SetupAfterClaim(const Settings::HeroArchetype& hero) = 0;
};

}  // namespace Bowfolk
