/*
 * Checks two duties of the barrage controller: holding a camera point inside the battlefield for
 * the side that shoots, and running a volley as a coroutine with begin, tick and end signals. Both
 * tests hand it a barrage without shooters and start ShootCoroutine on a host. The routine runs up
 * to its first wait as soon as it is started, so its first effects can be read before the world
 * takes a step.
 */
#include "battle/units/projectiles/barrage_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "battle/units/projectiles/barrage.h"
#include "engine/render/camera.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/coroutine_host.h"
#include "tests/battle/units/projectiles/projectile_test_support.h"

namespace {

using Bowfolk::Barrage;
using Bowfolk::BarrageController;
using Bowfolk::ProjectilePath;

// Side 0 is limited by the enemy's view point and side 1 by our castle point; side 2 passes
// unchanged. A point past its limit takes the limit's x and y but keeps its own z, so (80, 30, 7)
// becomes (60, 20, 7).
struct LockCase {
    const char* name;
    int side;
    Engine::Vector3 in;
    Engine::Vector3 out;
};

class BarrageLock : public testing::TestWithParam<LockCase> {};

// The player's castle point is (-40, 10, 0); the enemy's furthest view point (60, 20, 0).
TEST_P(BarrageLock, KeepsTheCameraPointInsideTheBattlefield) {
    ProjectileTestSupport::Range range;
    BarrageController controller;
    controller.Use(
        range.world, nullptr, [] { return Engine::Vector3(-40, 10, 0); },
        [] { return Engine::Vector3(60, 20, 0); });
    // The view limit is read when a volley starts.
    auto barrage = std::make_shared<Barrage>(range.world, std::vector<Bowfolk::IBarrageShooter*>{},
                                             ProjectilePath({0, 5, 0}, {40, 0, 0}, 45.0f), 1.0f, 0.5f, 0, 0,
                                             0, Engine::Vector2(10, 10));
    auto* host = range.world.CreateGameObject("Host")->AddComponent<Engine::CoroutineHost>();
    host->StartCoroutine(controller.ShootCoroutine(barrage, GetParam().side));
    EXPECT_EQ(controller.LockBarrage(GetParam().in, GetParam().side), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Table, BarrageLock,
                         testing::Values(LockCase{"PlayerBeyondTheEnemy", 0, {80, 30, 7}, {60, 20, 7}},
                                         LockCase{"PlayerInside", 0, {10, 5, 7}, {10, 5, 7}},
                                         LockCase{"EnemyInFrontOfOurCastle", 1, {-60, 2, 7}, {-40, 10, 7}},
                                         LockCase{"EnemyInside", 1, {0, 15, 7}, {0, 15, 7}},
                                         LockCase{"OtherSide", 2, {-60, 90, 7}, {-60, 90, 7}}),
                         [](const testing::TestParamInfo<LockCase>& p) { return p.param.name; });

// A volley with nothing to shoot ends by its time-out; the routine rests 1 s and says so.
TEST(BarrageController, RunsAVolleyToItsEndAndRestsASecondBeforeEnding) {
    ProjectileTestSupport::Range range;
    Engine::GameObject* cameraObject = range.world.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Engine::Camera>();
    BarrageController controller;
    controller.Use(range.world, nullptr, nullptr, nullptr);
    auto barrage = std::make_shared<Barrage>(range.world, std::vector<Bowfolk::IBarrageShooter*>{},
                                             ProjectilePath({0, 5, 0}, {40, 0, 0}, 45.0f), 1.0f, 0.5f, 0, 0,
                                             0, Engine::Vector2(10, 10));
    barrage->InitializeTargets();
    int begun = 0, ticks = 0, ended = 0;
    // Counts only a start reported for side 1, so a wrong side leaves the counter at 0.
    auto b = controller.OnBeginBarrage().Subscribe([&](Barrage&, int side) { begun += side == 1 ? 1 : 0; });
    auto t = controller.OnBarrage().Subscribe([&](Barrage&) { ++ticks; });
    auto e = controller.OnEndBarrage().Subscribe([&](Barrage&) { ++ended; });
    auto* host = range.world.CreateGameObject("Host")->AddComponent<Engine::CoroutineHost>();
    Engine::Coroutine running = host->StartCoroutine(controller.ShootCoroutine(barrage, 1));
    // Begin and the first tick have happened inside StartCoroutine, with no frame run yet.
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(ticks, 1);
    // 360 frames of 1/60 s are enough for the time-out but not for the rest after it, so the
    // volley is over while the routine still runs. The next 120 frames leave ample room for what
    // remains of the rest.
    range.world.Step(6 * 60);
    EXPECT_TRUE(barrage->Ended());
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(running.IsRunning());
    range.world.Step(2 * 60);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(running.IsRunning());
    // Nothing flew and nothing was hit: the camera distance stays at its near limit.
    EXPECT_FLOAT_EQ(barrage->Distance(), 60.0f);
}

}  // namespace
