// The sling's rope tube, the gate's rest pose from its spline rope, and its skins and punches by
// launch-force tier.
#include "slingshot/world/rope_gate.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/path/spline_container.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "slingshot/gameplay/slingshot_stuntman.h"
#include "tests/slingshot/gameplay/fake_slingshot_upgrades.h"
#include "tests/slingshot/world/slingshot_world_rig.h"

namespace {

using Engine::Vector3;
using SlingshotGame::SlingshotRopeMesh;
using SlingshotGame::SlingshotUpgradeType;

// Filter and renderer are added ahead of the rope, so they are in place when it wakes. The caller
// gets a rope that is awake but has not been given points yet.
SlingshotRopeMesh* MakeRope(Engine::World& world, int radial, int perSide, float sag = 0.0f) {
    Engine::GameObject* go = world.CreateGameObject("Rope");
    go->AddComponent<Engine::MeshFilter>();
    go->AddComponent<Engine::MeshRenderer>();
    // Fields as a template sets them: before the component wakes.
    go->SetActive(false);
    auto* rope = go->AddComponent<SlingshotRopeMesh>();
    rope->radialSegments = radial;
    rope->segmentsPerSide = perSide;
    rope->sagAmount = sag;
    // Waking comes here, after the three fields are set. Set any later, they would miss the mesh
    // being made with them.
    go->SetActive(true);
    return rope;
}

// A rope's settings and the mesh sizes expected from them, after any clamping of the settings.
struct SizeCase {
    int radial;
    int perSide;
    int rings;
    int vertices;
    size_t indices;
};

TEST(SlingshotRopeMesh, TheTubeHasTwoNPlusOneRingsAndItsIndicesOnce) {
    // Rings are 2 x perSide + 1, vertices are rings x radial, and indices are 6 for each quad
    // between two rings. For 6 and 6 that is 13 rings, 13 x 6 = 78 vertices and 12 x 6 x 6 = 432
    // indices. The clamped 12 x 2 gives 5 rings, 60 vertices and 4 x 12 x 6 = 288 indices.
    const std::vector<SizeCase> cases = {{6, 6, 13, 78, 432}, {3, 2, 5, 15, 72}, {12, 16, 33, 396, 2304},
                                         {40, 1, 5, 60, 288}};  // the last is clamped to 12 x 2
    for (const SizeCase& c : cases) {
        SlingshotTestSupport::SlingshotWorldRig rig;
        SlingshotRopeMesh* rope = MakeRope(rig.world, c.radial, c.perSide);
        // A stop and not a mere check, since the mesh is dereferenced in the lines below.
        ASSERT_TRUE(rope->GeneratedMesh());
        EXPECT_EQ(rope->RingCount(), c.rings);
        EXPECT_EQ(static_cast<int>(rope->GeneratedMesh()->vertices().size()), c.vertices);
        EXPECT_EQ(rope->GeneratedMesh()->indices().size(), c.indices);
        EXPECT_EQ(rope->GeneratedMesh()->uv().size(), static_cast<size_t>(c.vertices));
        EXPECT_TRUE(rope->GeneratedMesh()->isDynamic());
    }
}

TEST(SlingshotRopeMesh, TheSamePointsDrawOnceAndTheMiddlePassesThroughThePouchLoweredByTheSag) {
    SlingshotTestSupport::SlingshotWorldRig rig;
    SlingshotRopeMesh* rope = MakeRope(rig.world, 6, 6, 0.1f);
    const Vector3 left(0, 3, -1), pouch(-2, 1, 0), right(0, 3, 1);
    EXPECT_TRUE(rope->SetPoints(left, pouch, right));
    const uint64_t version = rope->GeneratedMesh()->version();
    // A shift of 0.00005 counts as the same points, while the 0.01 further down does not. The
    // false result means that nothing was redrawn, which the unchanged mesh version confirms.
    EXPECT_FALSE(rope->SetPoints(left, pouch + Vector3(0.00005f, 0, 0), right)) << "within the tolerance";
    EXPECT_EQ(rope->GeneratedMesh()->version(), version);
    // One redraw, from the first SetPoints. Making the mesh on waking is not counted.
    EXPECT_EQ(rope->RedrawCount(), 1);
    // With 6 segments per side there are 13 centers: 0 is the left end, 6 the pouch and 12 the
    // right end. The sag lowers the middle from y = 1 to 0.9, and the two ends stay where they
    // were given.
    EXPECT_NEAR((rope->Centers()[6] - (pouch - Vector3(0, 0.1f, 0))).magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((rope->Centers()[0] - left).magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((rope->Centers()[12] - right).magnitude(), 0.0f, 1e-5f);
    // The bounds hold every vertex.
    const Engine::Bounds& bounds = rope->GeneratedMesh()->bounds();
    // Each vertex is held against the lower x and the upper y of the bounds, with a slack of 1e-5
    // for rounding.
    for (const Vector3& v : rope->GeneratedMesh()->vertices()) {
        EXPECT_GE(v.x, bounds.min().x - 1e-5f);
        EXPECT_LE(v.y, bounds.max().y + 1e-5f);
    }
    // Moved beyond it, it is drawn again in place.
    const Vector3* storage = rope->GeneratedMesh()->vertices().data();
    EXPECT_TRUE(rope->SetPoints(left, pouch + Vector3(0.01f, 0, 0), right));
    // The same address means that the vertices were overwritten in their buffer and not put in a
    // new one, so a rope moved often does not allocate for each redraw.
    EXPECT_EQ(rope->GeneratedMesh()->vertices().data(), storage);
    // A coordinate that is not a number is refused, so it does not reach the vertices or the
    // bounds.
    EXPECT_FALSE(rope->SetPoints(left, pouch + Vector3(0, std::nanf(""), 0), right)) << "not a number";
}

TEST(SlingshotRopeGate, ASplineRopeRestsThroughItsMiddleAndOneOfFewerThanTwoKnotsDrawsNothing) {
    for (const size_t knots : {size_t{3}, size_t{1}}) {
        SlingshotTestSupport::SlingshotWorldRig rig;
        Engine::GameObject* gate = rig.world.CreateGameObject("Gate");
        // Inactive while it is put together, so the gate wakes only after it has been given its
        // spline.
        gate->SetActive(false);
        Engine::GameObject* curve = rig.world.CreateGameObject("SaggingRope");
        curve->transform().SetParent(&gate->transform(), false);
        auto* spline = curve->AddComponent<Engine::SplineContainer>();
        Engine::Spline s;
        s.Knots = {Vector3(0, 3, -1), Vector3(0, 2, 0), Vector3(0, 3, 1)};
        // Cuts the list down to the case: 3 keeps the whole curve, 1 leaves only the left end,
        // which is no line to rest on.
        s.Knots.resize(knots);
        spline->SetSplines({s});
        Engine::GameObject* stuntman = rig.world.CreateGameObject("Stuntman");
        stuntman->AddComponent<SlingshotGame::SlingshotStuntman>();
        auto* component = gate->AddComponent<SlingshotGame::RopeGate>();
        component->SetSaggingRope(spline);
        gate->SetActive(true);
        rig.world.Step(2);
        SlingshotRopeMesh* rope = component->RopeMesh();
        // Expected in both cases: a single knot still yields a rope component, only one that has
        // not been drawn.
        ASSERT_NE(rope, nullptr) << "made from the spline rope";
        if (knots == 3) {
            EXPECT_EQ(rope->RedrawCount() > 0, true);
            // The rest position is the middle of the curve, which here is its second knot at (0,
            // 2, 0).
            EXPECT_NEAR((component->RestPouchPosition() - Vector3(0, 2, 0)).magnitude(), 0.0f, 1e-4f);
        } else {
            EXPECT_EQ(rope->RedrawCount(), 0);
        }
    }
}

// The milestone step, the launch force level and the index of the skin expected for them.
struct SkinCase {
    int step;
    int level;
    int skin;
};

TEST(SlingshotRopeGateSkins, TheSkinIsTheLaunchForceTierAndTierLevelUpsPlayTheTierPunch) {
    // The skin is level / step in whole numbers, held to the last of the three: 4 / 5 is 0, 9 / 5
    // is 1, and 99 / 5 is 19 and so 2. The row with step 0 expects at level 1 what a step of 1
    // would give, so a zero step must not be divided by.
    const std::vector<SkinCase> cases = {{5, 0, 0}, {5, 4, 0}, {5, 5, 1}, {5, 9, 1}, {5, 10, 2}, {5, 99, 2},
                                         {0, 1, 1}, {1, 2, 2}};
    for (const SkinCase& c : cases) {
        SlingshotTestSupport::SlingshotWorldRig rig;
        auto upgrades = std::make_shared<SlingshotTestSupport::FakeSlingshotUpgrades>();
        upgrades->step = c.step;
        upgrades->levels[SlingshotUpgradeType::LaunchForce] = c.level;
        Engine::GameObject* gate = rig.world.CreateGameObject("Gate");
        auto* skin = gate->AddComponent<SlingshotGame::SlingshotRopeGateUpgradeSkin>();
        std::vector<Engine::GameObject*> elements;
        for (int i = 0; i < 3; ++i) {
            elements.push_back(rig.world.CreateGameObject("Knob"));
            // Each set holds one knob of its own, so the active knobs show directly which set was
            // applied.
            SlingshotGame::SlingshotRopeGateSkinSet set;
            set.GateElements = {Engine::Ref<Engine::GameObject>(elements.back())};
            skin->SkinSets.push_back(set);
        }
        skin->ropeRenderers = {Engine::Ref<Engine::MeshRenderer>(gate->AddComponent<Engine::MeshRenderer>())};
        skin->Use(upgrades);
        rig.world.Step(1);
        EXPECT_EQ(skin->CurrentSkinIndex(), c.skin) << "step " << c.step << ", level " << c.level;
        // Checks the other two knobs as well: choosing a skin has to hide the elements of the
        // rest.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(elements[static_cast<size_t>(i)]->activeSelf(), i == c.skin);
    }
    SlingshotTestSupport::SlingshotWorldRig rig;
    auto upgrades = std::make_shared<SlingshotTestSupport::FakeSlingshotUpgrades>();
    auto* animation = rig.world.CreateGameObject("Gate")->AddComponent<SlingshotGame::SlingshotRopeGateLevelUpAnimation>();
    animation->Use(upgrades);
    rig.world.Step(1);
    // Ten level ups one at a time, of which two are expected as tier punches, as a step of five
    // gives at levels 5 and 10, and the other eight as normal ones.
    for (int level = 1; level <= 10; ++level) upgrades->LevelUpTo(SlingshotUpgradeType::LaunchForce, level);
    // Level 5 of another upgrade. The counts below add up to the ten launch force level ups, so
    // this one must not play a punch.
    upgrades->LevelUpTo(SlingshotUpgradeType::Income, 5);
    EXPECT_EQ(animation->TierAnimations(), 2);
    EXPECT_EQ(animation->NormalAnimations(), 8);
    EXPECT_TRUE(animation->IsPopping());
}

// SkinSets stays empty, so there is no tier to choose: the index is -1 and the renderer keeps the
// very material object it was given, compared by pointer.
TEST(SlingshotRopeGateSkins, ASkinListWithoutSkinsKeepsTheAuthoredMaterial) {
    SlingshotTestSupport::SlingshotWorldRig rig;
    auto upgrades = std::make_shared<SlingshotTestSupport::FakeSlingshotUpgrades>();
    Engine::GameObject* gate = rig.world.CreateGameObject("Gate");
    auto* renderer = gate->AddComponent<Engine::MeshRenderer>();
    auto material = std::make_shared<Engine::Material>();
    renderer->SetSharedMaterial(material);
    auto* skin = gate->AddComponent<SlingshotGame::SlingshotRopeGateUpgradeSkin>();
    skin->ropeRenderers = {Engine::Ref<Engine::MeshRenderer>(renderer)};
    skin->Use(upgrades);
    rig.world.Step(1);
    EXPECT_EQ(renderer->sharedMaterial(), material);
    EXPECT_EQ(skin->CurrentSkinIndex(), -1);
}

}  // namespace
