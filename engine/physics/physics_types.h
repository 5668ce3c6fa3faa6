#pragma once
#include <cstdint>

#include "engine/core/fwd.h"
#include "engine/math/layer_mask.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine {

class Rigidbody;

// How AddForce and its kin change a body's motion.
enum class ForceMode {
    Force,           // newtons, integrated over the next step (mass matters)
    Acceleration,    // metres per second squared over the next step (mass ignored)
    Impulse,         // newton seconds, applied at once (mass matters)
    VelocityChange,  // metres per second, applied at once (mass ignored)
};

// How carefully a body is kept from passing through thin things at speed.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// How a body's transform is shown between fixed steps, from the frame's input phase to its end:
// at its last simulated pose (None), between its last two poses by the time past the last step
// (Interpolate), or ahead of its last pose by its velocity (Extrapolate). The simulation always
// works on the simulated pose; the transform holds it again from the end of each frame on.
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

// Whether a query sees trigger colliders; UseGlobal follows PhysicsWorld::queriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Frozen axes of a body, in world space; combine the bits with |.
namespace RigidbodyConstraints {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t FreezePositionX = 1u << 1;
inline constexpr uint32_t FreezePositionY = 1u << 2;
inline constexpr uint32_t FreezePositionZ = 1u << 3;
inline constexpr uint32_t FreezeRotationX = 1u << 4;
inline constexpr uint32_t FreezeRotationY = 1u << 5;
inline constexpr uint32_t FreezeRotationZ = 1u << 6;
inline constexpr uint32_t FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr uint32_t FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr uint32_t FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

// An axis-aligned box in world space, by centre and half size (a collider's bounds).
struct ColliderBounds {
    Vector3 center;
    Vector3 extents;

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
};

// What a ray or a sweep struck. For a sweep that starts inside a collider the hit has distance 0,
// point zero and the normal opposite to the sweep direction.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

}  // namespace Engine
