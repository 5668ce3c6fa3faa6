#pragma once
#include <string>

#include "engine/math/vector3.h"

namespace Engine {
class Transform;
}

namespace SlingshotGame {

class SlingshotStuntman;

// What the shot reads of the live level area: where launches leave from, the character, how
// long the track is and how analytics name the level.
class ISlingshotLevelArea {
public:
    virtual ~ISlingshotLevelArea() = default;
    // World position of the start point, where launches leave from and distances begin.
    virtual Engine::Vector3 LaunchPoint() const = 0;
    virtual SlingshotStuntman* LevelStuntman() const = 0;
    // Metres along x from the start to the finish line.
    virtual float LevelDistance() const = 0;
    virtual const std::string& AnalyticsName() const = 0;
    virtual int AnalyticsLoop() const = 0;
    // The level object itself, which what belongs to the level (the last attempt's statue) is put
    // under; null when the area has none to offer.
    virtual Engine::Transform* LevelTransform() const { return nullptr; }
};

}  // namespace SlingshotGame
