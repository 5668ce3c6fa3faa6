#pragma once

namespace Bowfolk {

// The god statue beside the player's castle, as the level sets it up and moves it.
class IStatuesManager {
public:
    virtual ~IStatuesManager() = default;
    // Shows the chosen god's statue (or switches the god module off without a god).
    virtual void TrySetupStatue(bool changeGod, bool showUnitsSpawnVfx) = 0;
    // Removes the shown statue when the chosen god differs from it.
    virtual void RequestStatueChange() = 0;
    // Moves the statue to the castle's statue point.
    virtual void UpdateStatuePosition() = 0;
};

}  // namespace Bowfolk
