// The pair filter of the physics world, seen through falling bodies: which colliders may touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collision.h"
#include "tests/engine/physics/physics_test_util.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

constexpr int kFloorLayer = 8;
constexpr int kGhostLayer = 9;

// Notes which of its object's colliders touched what.
class TouchLog : public Component {
public:
    std::vector<std::string> touches;
    void OnCollisionEnter(const Collision& c) override {
        for (const ContactPoint& p : c.contacts)
            touches.push_back(p.thisCollider->gameObject().name() + "-" + c.collider->gameObject().name());
    }
};

// A body of two colliders on different layers falls onto a floor whose layer the collision matrix
// keeps apart from one of them: that collider passes through and the body comes to rest on the other.
// The two objects as wholes may touch, so only the check of each collider pair, asked about both
// colliders' layers, keeps the ghost collider out.
TEST(PhysicsContacts, TheMatrixKeepsAPairOfCollidersOnLayersItSeparatesApart) {
    World world(FiftyHertz());
    world.time().SetFixedDeltaTime(0.02f);
    world.GetOrCreateSystem<PhysicsWorld>().IgnoreLayerCollision(kFloorLayer, kGhostLayer);
    GameObject* floor = Box(world, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    floor->SetLayer(kFloorLayer);

    GameObject* cart = world.CreateGameObject("Cart");
    cart->transform().SetPosition({0, 2, 0});
    Body(cart);
    auto* log = cart->AddComponent<TouchLog>();
    GameObject* ghost = Box(world, "Ghost", {0, 2, 0}, {1, 1, 1}, &cart->transform());
    ghost->SetLayer(kGhostLayer);
    GameObject* solid = Ball(world, "Solid", {0, 5, 0}, 0.5f);
    solid->transform().SetParent(&cart->transform());

    world.Step(150);
    // Resting on the ball: its centre half a metre over the floor, the ghost box 3 m below that.
    EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(ghost->transform().position().y, -2.0f);
    ASSERT_FALSE(log->touches.empty());
    for (const std::string& touch : log->touches) EXPECT_EQ(touch, "Solid-Floor");
}

}  // namespace
