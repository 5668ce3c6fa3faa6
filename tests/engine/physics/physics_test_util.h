/*
 * Inline builders that create a named object in the given world, place it, attach one collider and
 * return it, with the rigidbody added as a separate step. An object without that second step acts
 * as a static collider. The pointers returned are plain handles that callers don't delete.
 */
#pragma once
// Scene-building helpers shared by the physics tests.
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace PhysicsTest {

using Engine::Vector3;

// A world stepping at 50 Hz, one fixed step per frame.
inline Engine::WorldOptions FiftyHertz() {
    Engine::WorldOptions o;
    o.frameDelta = 0.02;
    return o;
}

// The parent is attached before the position is set, and the position goes through SetPosition
// rather than SetLocalPosition, so it is a world position even for a child. The size goes to the
// collider and leaves the transform's scale alone.
inline Engine::GameObject* Box(Engine::World& world, const char* name, const Vector3& position,
                               const Vector3& size, Engine::Transform* parent = nullptr) {
    Engine::GameObject* go = world.CreateGameObject(name, parent);
    go->transform().SetPosition(position);
    go->AddComponent<Engine::BoxCollider>()->SetSize(size);
    return go;
}

inline Engine::GameObject* Ball(Engine::World& world, const char* name, const Vector3& position,
                                float radius) {
    Engine::GameObject* go = world.CreateGameObject(name);
    go->transform().SetPosition(position);
    go->AddComponent<Engine::SphereCollider>()->SetRadius(radius);
    return go;
}

inline Engine::Rigidbody* Body(Engine::GameObject* go, float mass = 1.0f) {
    auto* rb = go->AddComponent<Engine::Rigidbody>();
    rb->SetMass(mass);
    return rb;
}

// Position, rotation and velocity of each body's object, in order: a scene's outcome to compare
// bit for bit.
inline std::vector<float> PosesOf(const std::vector<Engine::GameObject*>& bodies) {
    std::vector<float> out;
    for (Engine::GameObject* go : bodies) {
        const Vector3 p = go->transform().position();
        const Engine::Quaternion q = go->transform().rotation();
        // Every object passed in must have a Rigidbody, since the result is used directly. Each
        // one adds ten floats.
        const Vector3 v = go->GetComponent<Engine::Rigidbody>()->velocity();
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z});
    }
    return out;
}

// The factor is 180 / pi, so 1.5707963 gives about 90.
inline float Degrees(float radians) {
    return radians * 57.2957795f;
}

}  // namespace PhysicsTest
