#pragma once

namespace SlingshotGame {

// Which slingshot level the player is on.
class ISlingshotLevelProvider {
public:
    virtual ~ISlingshotLevelProvider() = default;
    // 1-based; it starts at 1.
    virtual int CurrentLevelNumber() const = 0;
    // Moves on to the next level number.
    virtual void MoveToNextLevel() = 0;
};

}  // namespace SlingshotGame
