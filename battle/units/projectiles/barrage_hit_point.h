#pragma once
#include "engine/math/vector3.h"

namespace Bowfolk {

// A weighted point of a volley: an aim point (weight = projectiles merged into it) or a hit
// point (10 on a unit, less the farther from the ground point), for the camera.
struct BarrageHitPoint {
    Engine::Vector3 point;
    float weigth = 0.0f;
};

}  // namespace Bowfolk
