#pragma once
#include <memory>

#include "engine/core/world.h"

// A world stepping 0.1 s frames, so tween timelines read in round numbers.
namespace TweenTest {

inline Engine::WorldOptions TenthSecondFrames(int32_t seed = 7) {
    Engine::WorldOptions options;
    options.frameDelta = 0.1;
    options.seed = seed;
    return options;
}

}  // namespace TweenTest
