#pragma once
#include <cstdint>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace Bowfolk {

// One hit as the hitter describes it: the health it would take, what it struck, its push and
// where it landed, and the hitter's team (0 player, 1 enemy).
struct DamageInfo {
    float damage = 0.0f;
    Engine::Ref<Engine::Transform> transform;
    Engine::Vector3 force;
    Engine::Vector3 point;
    int32_t team = 0;
};

// What a hit really took from a unit (after clamping), with its push and point.
struct DamageReserved {
    float damage = 0.0f;
    Engine::Vector3 force;
    Engine::Vector3 point;
};

}  // namespace Bowfolk
