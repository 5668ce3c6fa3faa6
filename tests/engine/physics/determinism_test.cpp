// The same scripted scene, run twice in fresh worlds, must end bit for bit the same.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "tests/engine/physics/physics_test_util.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

// Adds one for the event and one for each contact point, so an enter with 4 points adds 5. A run
// that differs in either the events or their points therefore ends with a different total.
class ContactCounter : public Component {
public:
    // Must be set before the first step, because the callback writes through it unconditionally.
    int* count = nullptr;
    void OnCollisionEnter(const Collision& c) override { *count += 1 + c.contactCount(); }
};

// Everything the scene uses is built inside the call, so two calls share only what outlives a
// World. The result is the movers' poses followed by the contact total as its last element.
std::vector<float> RunScene() {
    World world(FiftyHertz());
    world.time().SetFixedDeltaTime(0.033f);
    int contacts = 0;
    Box(world, "Floor", {0, -0.5f, 0}, {60, 1, 60});
    std::vector<GameObject*> movers;
    for (int i = 0; i < 40; ++i) {
        // Eight columns and five layers: i = 0 lands at x -4.0, y 1.0 and i = 39 at x 3.7, y 5.8.
        const float x = static_cast<float>(i % 8) * 1.1f - 4.0f;
        const float y = 1.0f + static_cast<float>(i / 8) * 1.2f;
        GameObject* go;
        if (i % 3 == 0) {
            go = world.CreateGameObject("Capsule");
            go->transform().SetPosition({x, y, 0.1f * static_cast<float>(i % 5)});
            auto* cap = go->AddComponent<CapsuleCollider>();
            cap->SetRadius(0.3f);
            cap->SetHeight(1.0f);
            cap->SetDirection(i % 2 == 0 ? 0 : 2);
        } else {
            go = Box(world, "Box", {x, y, 0.1f * static_cast<float>(i % 5)}, {1, 1, 1});
        }
        Body(go, 1.0f + static_cast<float>(i % 4));
        go->AddComponent<ContactCounter>()->count = &contacts;
        movers.push_back(go);
    }
    // A two-limb ragdoll dropped on the pile.
    GameObject* torso = Box(world, "Torso", {0, 9, 0}, {0.6f, 1.0f, 0.4f});
    GameObject* limb = Box(world, "Limb", {0, 7.9f, 0}, {0.3f, 1.0f, 0.3f});
    Rigidbody* torsoBody = Body(torso, 4.0f);
    Body(limb, 1.0f)->SetAngularVelocity({0, 0, 3});
    auto* joint = limb->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(torsoBody);
    // The anchor sits at height 7.9 + 0.55 = 8.45, midway between the limb's top at 8.4 and the
    // torso's bottom at 8.5.
    joint->SetAnchor({0, 0.55f, 0});
    joint->SetAxis({0, 1, 0});
    // As movers, both parts get the explosion and have their poses compared; the sweeper is left
    // out of both.
    movers.push_back(torso);
    movers.push_back(limb);
    // A kinematic sweeper that pushes through the pile.
    GameObject* sweeper = Box(world, "Sweeper", {-12, 1, 0}, {1, 2, 6});
    Rigidbody* sweeperBody = Body(sweeper);
    sweeperBody->SetIsKinematic(true);
    for (int frame = 0; frame < 240; ++frame) {
        if (frame == 60) {
            for (GameObject* go : movers)
                go->GetComponent<Rigidbody>()->AddExplosionForce(400.0f, {0, -1, 0}, 12.0f, 1.0f,
                                                                 ForceMode::Impulse);
        }
        // Frames 101 to 239 make 139 moves of 0.12, about 16.7 in all, which takes the sweeper
        // from x -12 to roughly 4.7, past the last column.
        if (frame > 100) sweeperBody->MovePosition(sweeperBody->position() + Vector3{0.12f, 0, 0});
        world.Step(1);
    }
    std::vector<float> out = PosesOf(movers);
    out.push_back(static_cast<float>(contacts));
    return out;
}

}  // namespace

TEST(Determinism, TheSameScriptedSceneGivesBitIdenticalResults) {
    const std::vector<float> first = RunScene();
    const std::vector<float> second = RunScene();
    // Has to stop the test on a mismatch, since memcmp below reads first.size() floats from both
    // buffers.
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 would count as different.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    EXPECT_GT(first.back(), 40.0f);  // the scene did collide
}
