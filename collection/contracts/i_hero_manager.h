#pragma once
#include <functional>
#include <string>
#include <vector>

#include "persistence/contracts/hero_archetype.h"

namespace Bowfolk {

// The heroes in play on the player's castle and the hero balloon of the level, as the level, the
// level-start flow and the menus ask for them.
class IHeroManager {
public:
    virtual ~IHeroManager() = default;
    // Every hero of the game, in the heroes' settings order (empty before they load).
    virtual const std::vector<Settings::HeroArchetype>& Heroes() const = 0;
    // Builds every owned, equipped hero on the castle.
    virtual void InitHeroes() = 0;
    // How many heroes the player owns (0 before InitHeroes ran in this scene).
    virtual int HeroCount() const = 0;
    // Whether the wallet pays the next upgrade of some owned hero.
    virtual bool HaveGemsBuyAnyHero() const = 0;
    // Whether this level offers some hero's balloon (the hard-level marker).
    virtual bool IsBalloonLevel() const = 0;
    // Shows the balloon of the hero due on this level; `callback` runs exactly once: when no hero
    // is due, when the balloon's hero is taken, or when the balloon goes without it.
    virtual void TryShowBallon(std::function<void()> callback) = 0;
    // The offer popup owed to a hero taken from its balloon and not bought, with the action that
    // marks it shown; false when none is owed.
    virtual bool NeedToForcePopup(std::string& popup, std::function<void()>& onForced) const {
        popup.clear();
        onForced = nullptr;
        return false;
    }
};

}  // namespace Bowfolk
