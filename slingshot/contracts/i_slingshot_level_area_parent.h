#pragma once

namespace SlingshotGame {

class ISlingshotLevelArea;
class SlingshotLevelArea;

// The slingshot scene's one live level area, reached through its lazy provider by services that
// outlive the scene.
class ISlingshotLevelAreaParent {
public:
    virtual ~ISlingshotLevelAreaParent() = default;
    // Replaces the live area with a fresh copy of the level's template; false (after one error
    // line, with no area left) when no area can be built.
    virtual bool CreateLevel(int levelNumber) = 0;
    // Destroys the live area at the end of this frame.
    virtual void CleanUp() = 0;
    // The live area; null before the first creation, after a failed one and once destroyed.
    virtual SlingshotLevelArea* Level() const = 0;
    // The same area as the shot reads it; null when there is none.
    virtual ISlingshotLevelArea* LiveArea() const { return nullptr; }
};

}  // namespace SlingshotGame
