// The rope gate mock-up: its parts and their placement, the ropes as tubes, no colliders, and
// that building it again leaves one gate.
#include "slingshot/tools/rope_gate_fake_shot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "slingshot/tools/branch_spline_mesh.h"
#include "tests/slingshot/world/slingshot_world_rig.h"

namespace {

using Engine::Vector3;
using SlingshotGame::BranchSplineMesh;
using SlingshotGame::RopeGateFakeShot;

// Holds a gate component ready to build, in a world of its own. The play mode flag is static and
// outlives the rig, so the constructor switches it off and the destructor switches it on again,
// even when a failed assertion leaves the test early.
struct GateRig {
    SlingshotTestSupport::SlingshotWorldRig rig;
    Engine::GameObject* go = nullptr;
    RopeGateFakeShot* gate = nullptr;

    GateRig() {
        SlingshotGame::DesignerToolMode::SetPlaying(false);
        // The file is written with its .json ending, while the gate refers to the material by the
        // same path without it.
        rig.assets.Write("Slingshot/Materials/Stone.json", R"({"name": "Stone", "color": {"r": 0.5, "g": 0.5, "b": 0.5, "a": 1}})");
        go = rig.world.CreateGameObject("Gate");
        gate = go->AddComponent<RopeGateFakeShot>();
        gate->stoneMaterial = "Slingshot/Materials/Stone";
    }
    ~GateRig() { SlingshotGame::DesignerToolMode::SetPlaying(true); }

    int GeneratedCount() const {
        int count = 0;
        // Counts the direct children by name, because a lookup with Find yields a single match and
        // would hide a second gate.
        for (int i = 0; i < go->transform().childCount(); ++i)
            if (go->transform().GetChild(i)->gameObject().name() == RopeGateFakeShot::kGeneratedName) ++count;
        return count;
    }
    // Looks below the generated child only, so a part placed directly under the gate object would
    // not be found.
    Engine::Transform* Part(const std::string& name) const {
        return go->transform().Find(std::string(RopeGateFakeShot::kGeneratedName) + "/" + name);
    }
};

TEST(RopeGateFakeShot, ItBuildsBasesPostsCapsWrapsAndTheMainRopeAsOneGeneratedChild) {
    GateRig g;
    g.gate->Rebuild();
    ASSERT_EQ(g.GeneratedCount(), 1);
    const std::vector<std::string> parts = {"Left Stone Base",  "Left Wooden Post",  "Left Post Top Cap",
                                            "Left Rope Wrap",   "Right Stone Base",  "Right Wooden Post",
                                            "Right Post Top Cap", "Right Rope Wrap", "Sagging Main Rope"};
    Engine::Transform* generated = g.go->transform().Find(std::string(RopeGateFakeShot::kGeneratedName));
    // The count is asserted first because the loop below fetches the children by index; it also
    // rules out extra parts that the list does not name.
    ASSERT_EQ(generated->childCount(), static_cast<int>(parts.size()));
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(generated->GetChild(static_cast<int>(i))->gameObject().name(), parts[i]);
        EXPECT_TRUE(generated->GetChild(static_cast<int>(i))->gameObject().GetComponents<Engine::Collider>().empty())
            << parts[i] << " has a collider";
    }
    // The posts stand 4.4 apart, the unit cylinder scaled to 2.55 high and 0.32 across.
    EXPECT_NEAR(g.Part("Left Wooden Post")->localPosition().x, -2.2f, 1e-6f);
    EXPECT_NEAR(g.Part("Right Wooden Post")->localPosition().x, 2.2f, 1e-6f);
    // The post's centre is at 1.275 + 0.18 = 1.455, so its foot is at 0.18, the height of the
    // stone base's centre, and its top at 2.73. The y scale is half the height because the unit
    // cylinder is 2 high.
    EXPECT_NEAR(g.Part("Left Wooden Post")->localPosition().y, 2.55f / 2.0f + 0.18f, 1e-6f);
    EXPECT_NEAR(g.Part("Left Wooden Post")->localScale().y, 2.55f / 2.0f, 1e-6f);
    EXPECT_NEAR(g.Part("Left Wooden Post")->localScale().x, 0.32f, 1e-6f);
    EXPECT_NEAR(g.Part("Right Post Top Cap")->localPosition().y, 2.78f, 1e-6f);
    EXPECT_EQ(g.Part("Left Stone Base")->gameObject().GetComponent<Engine::MeshFilter>()->meshName(), "Cube");
    EXPECT_NEAR(g.Part("Left Stone Base")->localPosition().y, 0.18f, 1e-6f);
    auto* base = g.Part("Left Stone Base")->gameObject().GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(base->sharedMaterial(), nullptr) << "the stone material by its name";
    // The ropes are tubes with meshes: 10 sides, smooth, both caps.
    auto* rope = g.Part("Sagging Main Rope")->gameObject().GetComponent<BranchSplineMesh>();
    ASSERT_NE(rope, nullptr);
    ASSERT_TRUE(rope->GeneratedMesh());
    // 29 rings of 10 vertices and 22 more for the two caps make 312.
    EXPECT_EQ(rope->GeneratedMesh()->vertices().size(), 29u * 10u + 22u);
    auto* wrap = g.Part("Left Rope Wrap")->gameObject().GetComponent<BranchSplineMesh>();
    // The wrap has 33 rings although its path has 39 points, so the number of rings does not
    // follow from the number of points.
    EXPECT_EQ(wrap->GeneratedMesh()->vertices().size(), 33u * 10u + 22u);
    EXPECT_NEAR(wrap->EvaluateRadius(0.5f), 0.95f * 0.055f, 1e-6f);
}

TEST(RopeGateFakeShot, TheMainRopeSagsFromThePostsAndTheWrapsWindOppositeWays) {
    GateRig g;
    // The points are computed from the gate's fields alone; nothing has been built in this test.
    const std::vector<Vector3> rope = g.gate->MainRopePoints();
    ASSERT_EQ(rope.size(), 5u);
    EXPECT_NEAR(rope[0].x, -2.168f, 1e-5f);
    EXPECT_NEAR(rope[4].x, 2.168f, 1e-5f);
    EXPECT_FLOAT_EQ(rope[0].y, 2.2f);
    EXPECT_FLOAT_EQ(rope[2].y, 1.45f);
    // A quarter of the way along, the rope has dropped 55% of the full 0.75 m sag, to 1.7875. The
    // small z offsets on either side of the middle have opposite signs.
    EXPECT_NEAR(rope[1].y, 2.2f - 0.75f * 0.55f, 1e-5f);
    EXPECT_FLOAT_EQ(rope[1].z, 0.02f);
    EXPECT_FLOAT_EQ(rope[3].z, -0.02f);
    const std::vector<Vector3> left = g.gate->RopeWrapPoints(-2.2f);
    const std::vector<Vector3> right = g.gate->RopeWrapPoints(2.2f);
    ASSERT_EQ(left.size(), 39u);
    const float d = 0.16f + 0.55f * 0.055f;
    // Adding 2.2 moves the point back to the post's axis, and y is left out, so this is the
    // horizontal distance from that axis. It stays at 0.16 + 0.03025 = 0.19025 all along the wrap.
    for (const Vector3& p : left) EXPECT_NEAR(Vector3(p.x + 2.2f, 0, p.z).magnitude(), d, 1e-5f);
    // The wrap climbs from 2.07 to 2.33, centred on 2.2, the height at which the main rope's ends
    // sit.
    EXPECT_NEAR(left.front().y, 2.2f - 0.13f, 1e-6f);
    EXPECT_NEAR(left.back().y, 2.2f + 0.13f, 1e-6f);
    // Starting at 27 degrees: the left one towards +z, the right one mirrored to -z.
    EXPECT_GT(left.front().z, 0.0f);
    EXPECT_NEAR(right.front().z, -left.front().z, 1e-6f);
}

TEST(RopeGateFakeShot, RebuildingLeavesExactlyOneGateAndOnlyTheCommandBuilds) {
    GateRig g;
    EXPECT_EQ(g.GeneratedCount(), 0) << "adding the component builds nothing";
    g.gate->Rebuild();
    // The changed width tells the two builds apart: a post at 3.0 can only come from the second
    // one.
    g.gate->halfWidth = 3.0f;
    g.gate->Rebuild();
    EXPECT_EQ(g.GeneratedCount(), 1);
    EXPECT_NEAR(g.Part("Right Wooden Post")->localPosition().x, 3.0f, 1e-6f);
    // A hand-made copy of the generated child is swept away by the next build too.
    g.rig.world.CreateGameObject(std::string(RopeGateFakeShot::kGeneratedName), &g.go->transform());
    g.gate->Rebuild();
    EXPECT_EQ(g.GeneratedCount(), 1);
    // In play the old gate leaves the tree at once, though its end waits for the frame's.
    SlingshotGame::DesignerToolMode::SetPlaying(true);
    g.gate->Rebuild();
    EXPECT_EQ(g.GeneratedCount(), 1);
    // The step lets the postponed destruction happen. Counting again afterwards shows that it took
    // the old gate and not the new one.
    g.rig.world.Step(1);
    EXPECT_EQ(g.GeneratedCount(), 1);
    EXPECT_EQ(g.rig.world.FindObjectsOfType<RopeGateFakeShot>().size(), 1u);
    SlingshotGame::DesignerToolMode::SetPlaying(false);
    g.gate->ClearGenerated();
    EXPECT_EQ(g.GeneratedCount(), 0);
    // Edited values are held to their least sizes.
    g.gate->postRadius = 0.0f;
    g.gate->halfWidth = 0.1f;
    g.gate->ropeRadius = -1.0f;
    // The fields are plain public values, so assigning them checks nothing; the limits apply when
    // this is called. 0 becomes 0.02, 0.1 becomes 0.5 and -1 becomes 0.01.
    g.gate->OnValuesEdited();
    EXPECT_FLOAT_EQ(g.gate->postRadius, 0.02f);
    EXPECT_FLOAT_EQ(g.gate->halfWidth, 0.5f);
    EXPECT_FLOAT_EQ(g.gate->ropeRadius, 0.01f);
    EXPECT_EQ(g.GeneratedCount(), 0) << "an edit builds nothing";
}

}  // namespace
