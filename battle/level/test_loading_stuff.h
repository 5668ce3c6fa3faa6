#pragma once
#include "engine/datetime/date_time.h"

namespace Bowfolk {

// When the first level's loading began and when its map was asked for, so the level can say
// how long loading took. The level controller keeps the one instance of a run.
class TestLoadingStuff {
public:
    Engine::DateTime BeginLoadingTime;
    Engine::DateTime BeginLoadingMapTime;

    // Logs the milliseconds from BeginLoadingMapTime to `now` (local time).
    void EndMapLoading(Engine::DateTime now) const;
};

}  // namespace Bowfolk
