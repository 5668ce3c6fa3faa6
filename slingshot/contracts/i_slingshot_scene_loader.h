#pragma once

namespace SlingshotGame {

// The way into the slingshot mode's scene and back out, for the controls that ask for it.
class ISlingshotSceneLoader {
public:
    virtual ~ISlingshotSceneLoader() = default;
    // Enters the mode, unless it is switched off or a switch is under way; returns at once.
    virtual void LoadSlingshotScene() = 0;
    // Leaves the mode for the main game, unless a switch is under way; returns at once.
    virtual void LoadMainGameScene() = 0;
    // A switch of either way is under way.
    virtual bool IsLoading() const = 0;
};

}  // namespace SlingshotGame
