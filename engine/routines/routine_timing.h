#pragma once
#include <cstdint>

#include "engine/core/world.h"

namespace Engine {

// The timing rules shared by routine waits and task delays.
struct RoutineTiming {
    // Timed waits count a target within a microsecond as reached: frame deltas summed in
    // double land a hair below round targets, which must not cost a whole frame.
    static constexpr double kTolerance = 1e-6;

    // A frame wait started now resumes in this frame or later: never in the frame (or the
    // frame's routine pass) it was started in.
    static int64_t FirstFrameAfter(const World& world) { return world.time().frameCount() + 1; }
    static bool Reached(double now, double target) { return now + kTolerance >= target; }
};

}  // namespace Engine
