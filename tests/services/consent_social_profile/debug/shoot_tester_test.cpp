// The level check's fan over hand-placed targets, with a real physics world for the ground and
// for walls, and through the battle's services for where the paths start.
#include "services/consent_social_profile/debug/shoot_tester.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/units/projectiles/projectile_path.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/line_renderer.h"

namespace {

using Bowfolk::ProjectilePath;
using Bowfolk::ShootTester;

constexpr int kGroundLayer = 8;
constexpr int32_t kGroundMask = 1 << kGroundLayer;
const Engine::Vector3 kOrigin{0.0f, 3.0f, 0.0f};

struct Rig {
    Engine::World world;
    ShootTester* tester = nullptr;

    Rig() {
        tester = world.CreateGameObject("ShootTester")->AddComponent<ShootTester>();
        tester->groundMask = kGroundMask;
    }
    // A ground box of the given centre and size.
    void Block(const Engine::Vector3& center, const Engine::Vector3& size) {
        Engine::GameObject* go = world.CreateGameObject("Block");
        go->SetLayer(kGroundLayer);
        go->transform().SetPosition(center);
        go->AddComponent<Engine::BoxCollider>()->SetSize(size);
        world.GetOrCreateSystem<Engine::PhysicsWorld>().SyncTransforms();
    }
};

// The point a default-speed path of `angle` degrees from kOrigin reaches at time t.
Engine::Vector3 OnPath(float angle, float t) { return ProjectilePath(angle, 45.0f, kOrigin, 0.0f).Evaluate(t); }

std::vector<ShootTester::Target> At(std::vector<Engine::Vector3> points) {
    std::vector<ShootTester::Target> out;
    for (const auto& p : points) out.push_back({nullptr, p});
    return out;
}

TEST(ShootTester, TheFanStopsAtTheFirstAngleAfterWhichEveryTargetIsReached) {
    struct Case {
        std::string name;
        std::vector<Engine::Vector3> targets;
        float endAngle;
        bool finished;
        size_t paths;
    };
    // A narrow reach, so a target is met only by the path it lies on.
    const Engine::Vector2 range{1.0f, 1.0f};
    const std::vector<Case> cases = {
        {"no enemy archer: the first path's first sample", {}, 60.0f, true, 1},
        {"reached only at 55 degrees: the last of twelve", {OnPath(55.0f, 3.8f)}, 60.0f, true, 12},
        {"the same with the fan ending at 55", {OnPath(55.0f, 3.8f)}, 55.0f, false, 11},
        {"one at 10 and one at 40 degrees: no single path, but the fan", {OnPath(10.0f, 1.0f), OnPath(40.0f, 2.0f)},
         60.0f, true, 9},
        {"out of every path's reach", {{30.0f, 500.0f, 0.0f}}, 60.0f, false, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.tester->endAngle = c.endAngle;
        Engine::LogCapture log;
        EXPECT_EQ(rig.tester->CheckFrom(kOrigin, At(c.targets), range), c.finished);
        EXPECT_EQ(rig.tester->samplesPerPath().size(), c.paths);
        EXPECT_TRUE(rig.tester->drawGizmo);
        if (c.finished) {
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "<color=green>This level can be finished.</color>"));
            EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
            EXPECT_TRUE(rig.tester->targets().empty());
        } else {
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "<color=red>This level can't be finished.</color>"));
            EXPECT_FALSE(rig.tester->targets().empty());
        }
    }
    Rig rig;
    rig.tester->CheckFrom(kOrigin, {}, range);
    EXPECT_EQ(rig.tester->samplesPerPath(), std::vector<int>{1});
}

TEST(ShootTester, EveryPathIsSampledAsBoxesAtLeastTheVolleysReachAndAtMost150) {
    Rig rig;
    // 60 degrees up from far below anything: no ground, so every path takes all its samples.
    EXPECT_FALSE(rig.tester->CheckFrom(kOrigin, At({{-100.0f, 0.0f, 0.0f}}), {4.0f, 6.0f}));
    ASSERT_EQ(rig.tester->samplesPerPath(), std::vector<int>(12, ShootTester::kSampleLimit));
    const auto& boxes = rig.tester->bounds();
    ASSERT_EQ(boxes.size(), 12u * ShootTester::kSampleLimit);
    // Each path's first box: no step yet, so the reach alone; later ones span the step.
    for (size_t path = 0; path < 12; ++path) {
        const ShootTester::Box& first = boxes[path * ShootTester::kSampleLimit];
        EXPECT_EQ(first.center, kOrigin);
        EXPECT_EQ(first.halfExtents, (Engine::Vector3{4.0f, 6.0f, 30.0f}));
    }
    // At 0 degrees a step is 45 x 0.2 = 9 along x, wider than the reach.
    EXPECT_NEAR(boxes[1].halfExtents.x, 9.0f, 1e-3f);
    EXPECT_NEAR(boxes[ShootTester::kSampleLimit - 1].center.x, 45.0f * 29.8f, 1e-2f);
}

TEST(ShootTester, APathIsFollowedThreeSamplesPastTheStepWhoseRayMeetsTheGround) {
    Rig rig;
    // The 0 degree path falls 4.9 t^2: the ray cast at sample 19 ends at y -75.0, the one at
    // sample 20 spans -75.4 to -83.0, across the ground's top at -80.
    rig.Block({0.0f, -90.0f, 0.0f}, {600.0f, 20.0f, 100.0f});
    rig.tester->endAngle = 5.0f;
    EXPECT_FALSE(rig.tester->CheckFrom(kOrigin, At({{5000.0f, 0.0f, 0.0f}}), {1.0f, 1.0f}));
    EXPECT_EQ(rig.tester->samplesPerPath(), std::vector<int>{24});

    // The ground of another layer is not the ground.
    rig.tester->groundMask = 1 << (kGroundLayer + 1);
    rig.tester->CheckFrom(kOrigin, At({{5000.0f, 0.0f, 0.0f}}), {1.0f, 1.0f});
    EXPECT_EQ(rig.tester->samplesPerPath(), std::vector<int>{ShootTester::kSampleLimit});
}

TEST(ShootTester, AWallBeforeTheEnemyMakesTheLevelUnfinishable) {
    const Engine::Vector3 enemy = OnPath(0.0f, 120.0f / 45.0f);
    for (bool wall : {false, true}) {
        SCOPED_TRACE(wall ? "a wall at x 50" : "open field");
        Rig rig;
        if (wall) rig.Block({50.0f, 200.0f, 0.0f}, {2.0f, 800.0f, 100.0f});
        Engine::LogCapture log;
        EXPECT_EQ(rig.tester->CheckFrom(kOrigin, At({enemy}), {3.0f, 3.0f}), !wall);
        if (wall) {
            for (size_t path = 0; path < rig.tester->samplesPerPath().size(); ++path) {
                EXPECT_LT(rig.tester->samplesPerPath()[path], ShootTester::kSampleLimit) << "path " << path;
            }
        }
    }
}

TEST(ShootTester, TheLastChecksBoxesAreDrawnAsYellowWireBoxesOneLinePerPath) {
    Rig rig;
    rig.tester->endAngle = 10.0f;
    rig.tester->CheckFrom(kOrigin, At({{-100.0f, 0.0f, 0.0f}}), {2.0f, 2.0f});
    rig.tester->CheckFrom(kOrigin, At({{-100.0f, 0.0f, 0.0f}}), {2.0f, 2.0f});
    rig.world.Step(1);
    ASSERT_NE(rig.tester->gizmo(), nullptr);
    EXPECT_EQ(rig.tester->transform().childCount(), 1) << "a new check replaces the old lines";
    std::vector<Engine::LineRenderer*> lines = rig.tester->gizmo()->GetComponentsInChildren<Engine::LineRenderer>();
    ASSERT_EQ(lines.size(), 2u);
    for (Engine::LineRenderer* line : lines) {
        EXPECT_EQ(line->positionCount(), 16 * ShootTester::kSampleLimit) << "twelve edges in sixteen points a box";
        EXPECT_EQ(line->startColor(), ShootTester::kGizmoColor);
    }
    // The first box of the first path: twice its half-extents wide.
    EXPECT_EQ(lines[0]->positions()[0], (Engine::Vector3{-2.0f, 1.0f, -30.0f}));
    EXPECT_EQ(lines[0]->positions()[2], (Engine::Vector3{2.0f, 1.0f, 30.0f}));
    rig.tester->drawGizmo = false;
    rig.world.Step(1);
    EXPECT_FALSE(rig.tester->gizmo()->activeSelf());
}

TEST(ShootTester, WithoutTheBattlesSidesThePathsStartThreeUpFromTheOriginAndNothingIsRaised) {
    Rig rig;
    Engine::LogCapture log;
    EXPECT_TRUE(rig.tester->Check()) << "no enemy archer: nothing left to reach";
    ASSERT_FALSE(rig.tester->bounds().empty());
    EXPECT_EQ(rig.tester->bounds().front().center, (Engine::Vector3{0.0f, 3.0f, 0.0f}));
    EXPECT_EQ(rig.tester->GetUnitsMiddlePoint(), Engine::Vector3::zero());
}

}  // namespace
