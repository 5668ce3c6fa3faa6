/*
 * Checks how a Transform combines its local pose with its parents, and what reparenting,
 * activation and the rotation helpers do to it. The tests build small hierarchies in a fresh
 * World, change local or world values and read the other side back. Poses are compared with a
 * tolerance of 1e-4, since the rotations are rounded floats.
 */
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;

// A quarter turn about +y: forward (+z) becomes right (+x) in the left-handed frame.
const Quaternion kQuarterTurnY{0.0f, 0.70710678f, 0.0f, 0.70710678f};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldPoseComposesThroughParents) {
    Engine::World world;
    auto& parent = world.CreateGameObject("p")->transform();
    auto& child = world.CreateGameObject("c", &parent)->transform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(kQuarterTurnY);
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
    // Scale applies first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), turns to
    // (2, 0, 0) and lands on (12, 0, 0).
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});
    // Moving the parent moves the cached child pose.
    parent.SetLocalPosition({0, 5, 0});
    ExpectNear(child.position(), {2, 5, 0});
    // A world position has to be converted through the parent's turn, scale and offset into a
    // local one before it reads back unchanged.
    child.SetPosition({0, 0, 0});
    ExpectNear(child.position(), {0, 0, 0});
}

TEST(Transform, ReparentingKeepsOrDropsTheWorldPose) {
    Engine::World world;
    auto& a = world.CreateGameObject("a")->transform();
    auto& b = world.CreateGameObject("b")->transform();
    auto& item = world.CreateGameObject("item")->transform();
    a.SetLocalPosition({5, 0, 0});
    b.SetLocalPosition({0, 3, 0});
    b.SetLocalRotation(kQuarterTurnY);
    item.SetLocalPosition({1, 1, 1});

    item.SetParent(&a);  // keeps the world pose
    ExpectNear(item.position(), {1, 1, 1});
    // The local position absorbs the parent's offset: 1 - 5 gives -4 on x.
    ExpectNear(item.localPosition(), {-4, 1, 1});

    item.SetParent(&b, false);  // keeps the local pose
    ExpectNear(item.localPosition(), {-4, 1, 1});
    // The turn takes (-4, 1, 1) to (1, 1, 4), and b's offset makes that (1, 4, 4).
    ExpectNear(item.position(), b.TransformPoint({-4, 1, 1}));

    item.SetParent(nullptr);
    EXPECT_EQ(item.parent(), nullptr);
    EXPECT_EQ(item.gameObject().scene(), &world.activeScene());
    EXPECT_EQ(b.childCount(), 0);
}

TEST(Transform, ReparentingUnderAnInactiveParentDeactivates) {
    Engine::World world;
    auto* hidden = world.CreateGameObject("hidden");
    hidden->SetActive(false);
    auto* item = world.CreateGameObject("item");
    item->transform().SetParent(&hidden->transform());
    // The object's own flag stays set; it is the hidden parent that makes it inactive in the
    // hierarchy.
    EXPECT_TRUE(item->activeSelf());
    EXPECT_FALSE(item->activeInHierarchy());
    // A cycle is refused.
    hidden->transform().SetParent(&item->transform());
    EXPECT_EQ(hidden->transform().parent(), nullptr);
}

}  // namespace

namespace {

TEST(Transform, RotationHelpers) {
    Engine::World world;
    auto& t = world.CreateGameObject("t")->transform();
    t.LookAt({10, 0, 0});
    ExpectNear(t.forward(), {1, 0, 0});
    t.SetEulerAngles({0, 0, 0});
    t.Rotate({0, 90, 0});
    ExpectNear(t.forward(), {1, 0, 0});
    t.SetPosition({1, 0, 0});
    t.RotateAround({0, 0, 0}, Vector3::up(), 90);
    // A quarter turn about up carries +x to -z. RotateAround turns the object as well, so its
    // earlier 90 degrees become 180.
    ExpectNear(t.position(), {0, 0, -1});
    ExpectNear(t.eulerAngles(), {0, 180, 0});
}

}  // namespace
