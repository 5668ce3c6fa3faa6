#pragma once
#include <string_view>

#include "persistence/contracts/hero_archetype.h"

namespace Bowfolk {

// The walk to the tavern with one hero, as the hero cage popup and the main menu open it by key
// from below the tutorials and hand it the hero before showing it.
class IHeroTavernTutorial {
public:
    static constexpr std::string_view kAddressableKey = "HeroTavernTutorial";
    // The key-value flag stored once the tutorial has been walked to its end.
    static constexpr std::string_view kShownKey = "HeroTavernTutorialShown";

    virtual ~IHeroTavernTutorial() = default;
    // The hero to teach; the tutorial starts on the hero's own popup.
    virtual void Setup(const Settings::HeroArchetype& hero) = 0;
    // The hero just won from a cage: the tutorial starts on the heroes tab.
    virtual void SetupAfterClaim(const Settings::HeroArchetype& hero) = 0;
};

}  // namespace Bowfolk
