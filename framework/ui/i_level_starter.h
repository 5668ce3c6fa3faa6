#pragma once

namespace Thornvale::UI {

// What the main menu's play button starts: the battle scene's level, which registers itself in
// the application-wide provider of this interface when its scene comes up.
class ILevelStarter {
public:
    virtual ~ILevelStarter() = default;
    virtual void StartLevel() = 0;
    // The 0-based id of the level the scene holds (0 for a starter that does not say).
    virtual int LevelId() const { return 0; }
};

}  // namespace Thornvale::UI
