/*
 * Blends the surface values of two touching materials into one contact value.
 */
#include "engine/physics/physics_material.h"

#include <algorithm>

namespace Engine {

float PhysicsMaterial::Combine(float a, PhysicsMaterialCombine modeA, float b, PhysicsMaterialCombine modeB) {
    // Enumerators compare by number: 0.6 with Average against 0.2 with Minimum picks Minimum and
    // gives 0.2.
    switch (std::max(modeA, modeB)) {
        case PhysicsMaterialCombine::Average:
            return (a + b) * 0.5f;
        case PhysicsMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicsMaterialCombine::Multiply:
            return a * b;
        case PhysicsMaterialCombine::Maximum:
            return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

}  // namespace Engine
