#pragma once
#include <cstdint>

#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"

namespace Engine {
class Rigidbody;
}

namespace Bowfolk {

// The settings of a physics body, kept so the body can be removed from its object and built
// again later with the same behaviour (a weapon that rides the animated body, then falls free).
struct RigidbodyComponentData {
    float Mass = 1.0f;
    float Drag = 0.0f;
    float AngularDrag = 0.05f;
    bool AutomaticCenterOfMass = true;
    Engine::Vector3 CenterOfMass;
    bool AutomaticInertiaTensor = true;
    Engine::Vector3 InertiaTensor = Engine::Vector3::one();
    bool UseGravity = true;
    bool IsKinematic = false;
    Engine::RigidbodyInterpolation Interpolation = Engine::RigidbodyInterpolation::None;
    Engine::CollisionDetectionMode CollisionDetection = Engine::CollisionDetectionMode::Discrete;
    uint32_t Constraints = 0;
    int32_t IncludeLayers = 0;
    int32_t ExcludeLayers = 0;

    RigidbodyComponentData() = default;
    explicit RigidbodyComponentData(const Engine::Rigidbody& body);

    // Writes every setting back to a body.
    void Populate(Engine::Rigidbody& body) const;
};

}  // namespace Bowfolk
