#pragma once
#include "battle/units/dynamic_construction.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace Bowfolk {

// One construction point in front of the player's castle and the hero built on it, if any.
struct DynamicSlotPoint {
    Engine::Vector3 Position;
    // Held weakly: a destroyed hero leaves the point free.
    Engine::Ref<DynamicConstruction> Construction;
};

}  // namespace Bowfolk
