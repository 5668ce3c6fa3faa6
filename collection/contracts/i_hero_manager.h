#pragma once

namespace Bowfolk {

// The heroes in play on the player's castle, as the battle set-up asks for them.
class IHeroManager {
public:
    virtual ~IHeroManager() = default;
    // Builds every owned, equipped hero on the castle.
    virtual void InitHeroes() = 0;
};

}  // namespace Bowfolk
