#pragma once
#include "engine/core/event.h"

namespace SlingshotGame {

// Which slingshot level the player is on.
class ISlingshotLevelProvider {
public:
    virtual ~ISlingshotLevelProvider() = default;
    // 1-based; it starts at 1 and grows without bound.
    virtual int CurrentLevelNumber() const = 0;
    // Sets the level number, asks for a save and raises UpdatedEvent.
    virtual void MoveTo(int levelNumber) = 0;
    void MoveToNext() { MoveTo(CurrentLevelNumber() + 1); }
    // Raised after every change.
    virtual Engine::Event<>& UpdatedEvent() = 0;
};

}  // namespace SlingshotGame
