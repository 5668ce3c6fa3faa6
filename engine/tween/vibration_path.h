#pragma once
#include <vector>

#include "engine/math/vector3.h"
#include "engine/tween/tween_types.h"

namespace Engine {

class Random;

// The waypoints of a punch or a shake: offsets from the start value, each reached after its
// segment's duration, the last always zero so the value ends where it began.
struct VibrationPath {
    std::vector<Vector3> offsets;
    std::vector<float> durations;  // one per offset; they add up to the tween's duration

    // A damped oscillation along `punch`: out by the full punch, back past the start by
    // `elasticity` (0..1) of the swing, and so on with the swing shrinking to nothing.
    // `vibrato` is swings per second; at least two segments (out and back). The segments grow
    // longer as the swings shrink, so the first kick is the quickest.
    static VibrationPath Punch(const Vector3& punch, float duration, int vibrato, float elasticity);

    // Jolts in random directions scaled per axis by `strength`, `vibrato` per second, each
    // turning from the opposite of the last by up to `randomness` degrees (0..180); with
    // `fadeOut` they shrink to nothing. Equal segments; the draws come from `random`.
    static VibrationPath Shake(const Vector3& strength, float duration, int vibrato, float randomness,
                               bool fadeOut, ShakeRandomnessMode mode, Random& random);
};

}  // namespace Engine
