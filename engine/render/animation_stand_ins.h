#pragma once
#include "engine/core/fwd.h"

namespace Engine {

class Camera;
class DrawSink;

// Draws the animation layer's particle systems and trails, which keep their state but draw
// nothing themselves: each live particle as a small square facing the camera in its start colour,
// fading over the last third of its life, and each trail as a strip from its object back through
// its points, blending from the start width and colour at the head to the end ones at the tail.
class AnimationStandIns {
public:
    static constexpr float kFadeShare = 1.0f / 3.0f;

    static void Collect(World& world, const Camera& camera, DrawSink& sink);
};

}  // namespace Engine
