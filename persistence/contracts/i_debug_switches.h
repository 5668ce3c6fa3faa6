#pragma once

namespace Bowfolk {

// The debug switches the game's debug options drive (the performance overlay and the enemy
// camera focus), as the debug configuration record offers them.
class IDebugSwitches {
public:
    virtual ~IDebugSwitches() = default;
    virtual bool overlayIsEnabled() const = 0;
    virtual void ChangeOverlayState(bool enabled) = 0;
    virtual void SetFocusEnemy(bool value) = 0;
};

}  // namespace Bowfolk
