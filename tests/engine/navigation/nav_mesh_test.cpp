/*
 * Builds nav meshes from box colliders and from raw triangles, then asks them for nearest points,
 * rays and paths. The first test lays out a floor split by a wall with one gap, so a ray and a
 * path between the same two points must differ. The second feeds in unusable ground and expects a
 * log line and no mesh.
 */
#include "engine/navigation/nav_mesh.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/physics/box_collider.h"

using namespace Engine;

namespace {

// The position is the box's centre, so a box of height 1 at y -0.5 has its top at y 0. The default
// layer 8 matches the 1 << 8 mask used for the build.
GameObject* Ground(World& world, const Vector3& position, const Vector3& size, int layer = 8) {
    GameObject* go = world.CreateGameObject("Ground");
    go->transform().SetPosition(position);
    go->AddComponent<BoxCollider>()->SetSize(size);
    go->SetLayer(layer);
    return go;
}

}  // namespace

TEST(NavMesh, BuildsFromGroundCollidersAndAnswersQueries) {
    World world;
    Ground(world, {0, -0.5f, 0}, {40, 1, 20});
    // A wall across the middle with a gap at z > 6.
    Ground(world, {0, 1.5f, -2}, {1, 3, 16});
    Ground(world, {50, 5, 0}, {4, 1, 4}, 3);  // another layer: not ground
    auto& nav = world.GetOrCreateSystem<NavMesh>();
    ASSERT_TRUE(nav.BuildFromColliders(1 << 8));
    EXPECT_GT(nav.polygonCount(), 0);

    NavMeshHit hit;
    ASSERT_TRUE(nav.SamplePosition({5, 3, 5}, hit, 4.0f));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);
    EXPECT_NEAR(hit.position.x, 5.0f, 0.01f);
    // The other box's top is at 5 + 0.5 = 5.5, well within the 2 units searched, so only its layer
    // keeps it out of the mesh.
    EXPECT_FALSE(nav.SamplePosition({50, 6, 0}, hit, 2.0f));

    // Straight through the wall is blocked; along the open side it is not.
    EXPECT_TRUE(nav.Raycast({-10, 0, 0}, {10, 0, 0}, hit));
    // The wall's near face is at x -0.5, and the mesh ends at or before it to leave room for the
    // agent.
    EXPECT_LT(hit.position.x, -0.4f);
    EXPECT_GT(hit.position.x, -1.5f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 0.1f);
    EXPECT_FALSE(nav.Raycast({-10, 0, 8}, {10, 0, 8}, hit));
    EXPECT_NEAR(hit.position.x, 10.0f, 1e-3f);

    std::vector<Vector3> corners;
    ASSERT_TRUE(nav.CalculatePath({-10, 0, 0}, {10, 0, 0}, corners));
    ASSERT_GE(corners.size(), 3u);
    bool wentAround = false;
    // The wall is centred at z -2 and 16 long, so it ends at z 6. A path round it needs a corner
    // near there.
    for (const Vector3& c : corners) wentAround = wentAround || c.z > 5.5f;
    EXPECT_TRUE(wentAround);
    EXPECT_NEAR(corners.back().x, 10.0f, 0.01f);
}

TEST(NavMesh, BadGroundLogsAndLeavesNoMesh) {
    World world;
    auto& nav = world.GetOrCreateSystem<NavMesh>();
    LogCapture capture;
    EXPECT_FALSE(nav.Build({}));
    NavMeshBuildSource broken;
    broken.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    broken.indices = {0, 1, 7};
    EXPECT_FALSE(nav.Build(broken));
    EXPECT_FALSE(nav.hasMesh());
    const auto entries = capture.Entries();
    // One line for each refused build; the count is fatal because both entries are read below.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, "[NavMesh] No ground triangles to build a nav mesh from");
    EXPECT_EQ(entries[1].text, "[NavMesh] Ground triangle index 7 out of range (3 vertices)");
    NavMeshHit hit;
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, hit, 10.0f));
}
