#include "engine/physics/collider.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/mesh_collider.h"
#include "tests/engine/physics/physics_test_util.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

// A convex mesh of a unit cube (the hull of its eight corners) at `position`.
MeshCollider* HullCube(World& world, const Vector3& position) {
    auto mesh = std::make_shared<CollisionMesh>();
    for (int c = 0; c < 8; ++c)
        mesh->vertices.push_back({(c & 1) ? 0.5f : -0.5f, (c & 2) ? 0.5f : -0.5f, (c & 4) ? 0.5f : -0.5f});
    mesh->indices = {0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7, 0, 4, 1, 1, 4, 5,
                     2, 3, 6, 3, 7, 6, 0, 2, 4, 2, 6, 4, 1, 5, 3, 3, 5, 7};
    GameObject* go = world.CreateGameObject("Hull");
    go->transform().SetPosition(position);
    auto* collider = go->AddComponent<MeshCollider>();
    collider->SetSharedMesh(mesh);
    collider->SetConvex(true);
    return collider;
}

}  // namespace

// Moving the first collider by direction × distance separates the pair; a gap or a bare touch
// is no overlap. Box sizes are 1 unless the case says otherwise.
TEST(ColliderPenetration, DirectionAndDepthSeparateThePair) {
    struct Case {
        const char* name;
        Vector3 other;      // the second box's position (the first sits at the origin)
        Vector3 otherSize;  // the second box's size
        float turnY;        // the second box's turn about y, degrees
        bool overlaps;
        Vector3 direction;
        float distance;
        float tolerance = 2e-3f;
    };
    const Case cases[] = {
        {"overlap along +x", {0.9f, 0, 0}, {1, 1, 1}, 0, true, {-1, 0, 0}, 0.1f},
        {"overlap from below", {0, -0.75f, 0}, {1, 1, 1}, 0, true, {0, 1, 0}, 0.25f},
        {"deep along z", {0, 0.2f, -0.6f}, {1, 1, 1}, 0, true, {0, 0, 1}, 0.4f},
        // The corner is rounded by the shape's collision margin, a few hundredths.
        {"turned neighbour", {1.1f, 0, 0}, {1, 1, 1}, 45, true, {-1, 0, 0}, 0.5f + 0.70711f - 1.1f, 0.02f},
        {"gap", {1.2f, 0, 0}, {1, 1, 1}, 0, false, {}, 0},
        {"thin box beside", {0, 0, 0.7f}, {1, 1, 0.5f}, 0, true, {0, 0, -1}, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world(FiftyHertz());
        Collider* a = Box(world, "A", {0, 0, 0}, {1, 1, 1})->GetComponent<Collider>();
        GameObject* bObject = Box(world, "B", c.other, c.otherSize);
        bObject->transform().SetRotation(Quaternion::Euler(0, c.turnY, 0));
        Collider* b = bObject->GetComponent<Collider>();
        Vector3 direction;
        float distance = -1.0f;
        ASSERT_EQ(a->ComputePenetration(*b, direction, distance), c.overlaps);
        if (!c.overlaps) {
            EXPECT_EQ(distance, 0.0f);
            continue;
        }
        EXPECT_NEAR(direction.x, c.direction.x, 1e-3f);
        EXPECT_NEAR(direction.y, c.direction.y, 1e-3f);
        EXPECT_NEAR(direction.z, c.direction.z, 1e-3f);
        EXPECT_NEAR(distance, c.distance, c.tolerance);
        // Moved out by the answer (and a hair more) the two no longer overlap.
        a->transform().SetPosition(direction * (distance + 0.01f));
        world.GetOrCreateSystem<PhysicsWorld>().SyncTransforms();
        Vector3 again;
        float more = 0.0f;
        EXPECT_FALSE(a->ComputePenetration(*b, again, more)) << more;
    }
}

TEST(ColliderPenetration, MixedShapesAndShapesThatCannotAnswer) {
    World world(FiftyHertz());
    Collider* box = Box(world, "Box", {0, 0, 0}, {1, 1, 1})->GetComponent<Collider>();
    Collider* ball = Ball(world, "Ball", {0, 0.8f, 0}, 0.5f)->GetComponent<Collider>();
    Vector3 direction;
    float distance = 0.0f;
    ASSERT_TRUE(ball->ComputePenetration(*box, direction, distance));
    EXPECT_NEAR(direction.y, 1.0f, 1e-3f);
    EXPECT_NEAR(distance, 0.2f, 2e-3f);
    // A collider never overlaps itself, and a disabled one is out of the world.
    EXPECT_FALSE(box->ComputePenetration(*box, direction, distance));
    ball->SetEnabled(false);
    EXPECT_FALSE(box->ComputePenetration(*ball, direction, distance));
    // A triangle mesh has no inside: no answer even when a box sits in it.
    auto plane = std::make_shared<CollisionMesh>();
    plane->vertices = {{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}};
    plane->indices = {0, 1, 2, 0, 2, 3};
    GameObject* ground = world.CreateGameObject("Ground");
    ground->AddComponent<MeshCollider>()->SetSharedMesh(plane);
    EXPECT_FALSE(box->ComputePenetration(*ground->GetComponent<Collider>(), direction, distance));
    // A convex hull answers like the box it encloses.
    MeshCollider* hull = HullCube(world, {0.7f, 0, 0});
    ASSERT_TRUE(box->ComputePenetration(*hull, direction, distance));
    EXPECT_NEAR(direction.x, -1.0f, 1e-3f);
    EXPECT_NEAR(distance, 0.3f, 0.015f);  // the hull's own collision margin adds a hair
}

TEST(ColliderClosestPoint, ConvexHullsGiveTheirSurfacePoint) {
    World world(FiftyHertz());
    MeshCollider* hull = HullCube(world, {10, 0, 0});
    struct Case {
        Vector3 probe;
        Vector3 expected;
    };
    // Within the hull's collision margin (a hundredth) of the exact surface.
    const Case cases[] = {
        {{13, 0, 0}, {10.5f, 0, 0}},           // beside a face
        {{12, 2, 0.2f}, {10.5f, 0.5f, 0.2f}},  // past an edge
        {{10.1f, 0.2f, 0}, {10.1f, 0.2f, 0}},  // inside: the point itself
    };
    for (const Case& c : cases) {
        const Vector3 p = hull->ClosestPoint(c.probe);
        EXPECT_NEAR(p.x, c.expected.x, 0.012f);
        EXPECT_NEAR(p.y, c.expected.y, 0.012f);
        EXPECT_NEAR(p.z, c.expected.z, 0.012f);
    }
}
