#pragma once
#include <vector>

#include "engine/core/fwd.h"
#include "engine/math/vector3.h"

namespace Engine {

class Rigidbody;

// One point of a contact as the receiving side sees it.
struct ContactPoint {
    // Midway between the two surfaces.
    Vector3 point;
    // Unit normal pointing from the other collider towards this side's collider.
    Vector3 normal;
    // Negative while the two overlap.
    float separation = 0.0f;
    // Impulse the solver applied at this point in the step, along the normal (newton seconds).
    float impulse = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A contact between two colliders, handed to OnCollisionEnter/Stay/Exit of the objects on one side.
// Pointers are valid for the duration of the callback only.
struct Collision {
    // The collider on the other side and the body it belongs to (none for static colliders).
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The contact points of this step, normals towards this side (empty on exit).
    std::vector<ContactPoint> contacts;
    // The other side's velocity minus this side's, both as they were before the step.
    Vector3 relativeVelocity;
    // The total impulse the solver applied to this pair in the step, pointing towards this side.
    Vector3 impulse;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
    // The other collider's object.
    GameObject* gameObject() const;
    // The other body's transform, or the other collider's when it has no body.
    Transform* transform() const;
};

}  // namespace Engine
