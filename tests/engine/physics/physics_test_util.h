#pragma once
// Scene-building helpers shared by the physics tests.
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/joint.h"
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

// A torso with a limb hanging from it on a character joint, the limb spinning: a two-body ragdoll.
// The torso's body is returned.
inline Engine::Rigidbody* TwoLimbRagdoll(Engine::World& world, const Vector3& torsoAt, float limbSpin,
                                         std::vector<Engine::GameObject*>& bodies) {
    Engine::GameObject* torso = Box(world, "Torso", torsoAt, {0.6f, 1.0f, 0.4f});
    Engine::GameObject* limb = Box(world, "Limb", torsoAt - Vector3{0, 1.1f, 0}, {0.3f, 1.0f, 0.3f});
    Engine::Rigidbody* torsoBody = Body(torso, 4.0f);
    Body(limb, 1.0f)->SetAngularVelocity({0, 0, limbSpin});
    auto* joint = limb->AddComponent<Engine::CharacterJoint>();
    joint->SetConnectedBody(torsoBody);
    joint->SetAnchor({0, 0.55f, 0});
    joint->SetAxis({0, 1, 0});
    bodies.push_back(torso);
    bodies.push_back(limb);
    return torsoBody;
}

// Position, rotation and velocity of each body's object, in order: a scene's outcome to compare
// bit for bit.
inline std::vector<float> PosesOf(const std::vector<Engine::GameObject*>& bodies) {
    std::vector<float> out;
    for (Engine::GameObject* go : bodies) {
        const Vector3 p = go->transform().position();
        const Engine::Quaternion q = go->transform().rotation();
        const Vector3 v = go->GetComponent<Engine::Rigidbody>()->velocity();
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z});
    }
    return out;
}

inline float Degrees(float radians) {
    return radians * 57.2957795f;
}

}  // namespace PhysicsTest
