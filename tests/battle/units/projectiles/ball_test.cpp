/*
 * Checks a thrown ball, which damages what it strikes and then hops away on a velocity of its own
 * under gravity. MakeBall prepares the ball, and a test either flies it into something with
 * MoveThroughPath or calls Bounce directly with a hand-made surface hit. Bounce takes the first
 * hop frame inside the call and world steps run the rest, which is why the frame count and the
 * expected velocity below start one frame in.
 */
#include "battle/units/projectiles/ball.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "battle/units/projectiles/projectile_path.h"
#include "battle/units/projectiles/projectile_pool.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tests/battle/units/projectiles/projectile_test_support.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Bowfolk::Ball;
using Bowfolk::ProjectileHitInfo;
using Bowfolk::ProjectilePath;
using Engine::Vector3;
using ProjectileTestSupport::FakeDamagable;
using ProjectileTestSupport::Range;
using ProjectileTestSupport::Settings;

const ProjectilePath kFlat(0.0f, 20.0f, {0, 5, 0}, 0.0f);

struct Models {
    Engine::GameObject* flying;
    Engine::GameObject* hand;
    Engine::GameObject* stuck;
    Engine::GameObject* ground;
};

// The ball starts with the shared default settings; a test that needs another hit mask replaces
// them afterwards, before the first step.
Ball* MakeBall(Engine::World& world, Models* models = nullptr, Vector3 at = {0, 5, 0}) {
    Engine::GameObject* go = world.CreateGameObject("Ball");
    Models m{world.CreateGameObject("Flying", &go->transform()),
             world.CreateGameObject("Hand", &go->transform()),
             world.CreateGameObject("Stuck", &go->transform()),
             world.CreateGameObject("Ground", &go->transform())};
    m.flying->SetActive(false);
    auto* ball = go->AddComponent<Ball>();
    ball->SetSettings(Settings());
    ball->SetDamage(3.0f);
    ball->SetModels(m.flying, m.hand, m.stuck, m.ground);
    ball->OnGetFromPool(at, Engine::Quaternion::identity());
    if (models) *models = m;
    return ball;
}

// Fills in only the point and the normal, the parts of a hit that the bounce tests vary;
// everything else keeps its default.
Engine::RaycastHit Surface(Vector3 point, Vector3 normal) {
    Engine::RaycastHit hit;
    hit.point = point;
    hit.normal = normal;
    return hit;
}

TEST(Ball, NeverStepsMoreThanFiveAndAHalfUnitsAtATenthOfAPathSecond) {
    Range range;
    Ball* ball = MakeBall(range.world);
    const ProjectilePath fast(0.0f, 100.0f, {0, 5, 0}, 0.0f);
    // Asked for 100 * 0.1 = 10 units, the ball is held to 5.5.
    ball->MoveThroughPath(fast, 0.1f, fast.FlightTime());
    EXPECT_NEAR((ball->TargetPosition() - Vector3(0, 5, 0)).magnitude(), 5.5f, 1e-4f);
    EXPECT_NEAR(ball->transform().position().x, 5.5f, 1e-4f);
}

TEST(Ball, SpinsItsFlightModelAboutItsOwnXFromTheFirstStep) {
    Range range;
    Models m{};
    Ball* ball = MakeBall(range.world, &m);
    ball->MoveThroughPath(kFlat, 0.01f, kFlat.FlightTime());
    EXPECT_FALSE(m.hand->activeSelf());
    EXPECT_TRUE(m.flying->activeSelf());
    ASSERT_TRUE(ball->spinning());
    range.world.Step(3);
    const Engine::Quaternion q = m.flying->transform().localRotation();
    EXPECT_GT(Engine::Quaternion::Angle(q, Engine::Quaternion::identity()), 1.0f);
    EXPECT_NEAR(q.y, 0.0f, 1e-5f);
    EXPECT_NEAR(q.z, 0.0f, 1e-5f);
}

// The expected direction is the mirrored flight plus 1.5 upwards, normalised. For the 45 degree
// fall the mirror is (0.707, 0.707), the lift makes it (0.707, 2.207), and dividing by the length
// of about 2.318 gives (0.305, 0.952). The axis is direction cross normal, with world x taking
// over when that product is zero.
struct BounceCase {
    const char* name;
    Vector3 direction;
    Vector3 normal;
    Vector3 reflected;  // after the lift
    Vector3 axis;       // of the hop's spin
};

class BallBounce : public testing::TestWithParam<BounceCase> {};

TEST_P(BallBounce, SpringsOffTheSurfaceLiftedUpwardsAndSpinsAboutTheMoveCrossTheNormal) {
    const BounceCase& c = GetParam();
    Range range;
    range.world.Step(1);
    Models m{};
    Ball* ball = MakeBall(range.world, &m);
    // Shown beforehand so that the check after the bounce proves Bounce hides it.
    m.stuck->SetActive(true);
    ball->Bounce(c.direction, Surface({3, 0, 1}, c.normal), nullptr);
    EXPECT_FALSE(m.stuck->activeSelf());
    EXPECT_TRUE(m.flying->activeSelf());
    ASSERT_TRUE(ball->hopping());
    // One hop frame of gravity has been taken off already.
    const Vector3 launch = ball->hopVelocity() + Vector3(0, 24.0f / 60.0f, 0);
    // The hop starts at 12 units a second and loses 24 / 60 = 0.4 per frame. Straight up,
    // hopVelocity therefore already reads 11.6, and adding 0.4 back gives the launch speed.
    EXPECT_NEAR(launch.magnitude(), 12.0f, 1e-3f);
    EXPECT_LT((launch.normalized() - c.reflected).magnitude(), 1e-4f);
    EXPECT_LT((ball->hopAxis() - c.axis).magnitude(), 1e-4f);
    // One hop frame has run from 0.05 off the surface.
    const Vector3 start = Vector3(3, 0, 1) + c.normal * 0.05f;
    const Vector3 firstStep = ball->transform().position() - start;
    EXPECT_LT(firstStep.magnitude(), 12.0f / 60.0f + 1e-3f);
    EXPECT_EQ(ball->TargetPosition(), ball->transform().position());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BallBounce,
    testing::Values(
        // Straight down on flat ground: straight back up, and the spin falls back to world x.
        BounceCase{"StraightDown", {0, -1, 0}, {0, 1, 0}, {0, 1, 0}, {1, 0, 0}},
        BounceCase{"FlatIntoAWall", {1, 0, 0}, {-1, 0, 0}, Vector3(-1, 1.5f, 0).normalized(), {1, 0, 0}},
        BounceCase{"DownAtFortyFive",
                   Vector3(1, -1, 0).normalized(),
                   {0, 1, 0},
                   (Vector3(1, 1, 0).normalized() + Vector3(0, 1.5f, 0)).normalized(),
                   {0, 0, 1}}),
    [](const testing::TestParamInfo<BounceCase>& p) { return p.param.name; });

// With a launch speed of 12 and a gravity of 24 the top lies 12 * 12 / 48 = 3 above the start, and
// after 1.5 s the ball is at 18 - 27 = -9. Summing frame by frame drifts from these exact values,
// hence the margins below.
TEST(Ball, AStraightUpHopRisesAboutThreeUnitsAndEndsAboutNineBelowAfterOneAndAHalfSeconds) {
    Range range;
    range.world.Step(1);
    Ball* ball = MakeBall(range.world);
    ball->Bounce({0, -1, 0}, Surface({0, 10, 0}, {0, 1, 0}), nullptr);
    const float start = 10.05f;
    float peak = ball->transform().position().y;
    // Starts at one for the frame Bounce has already run. The limit of 200 keeps a hop that never
    // ends from hanging the test, and the check after the loop then reports it.
    int frames = 1;
    while (ball->hopping() && frames < 200) {
        range.world.Step(1);
        peak = std::max(peak, ball->transform().position().y);
        ++frames;
    }
    EXPECT_FALSE(ball->hopping());
    // 1.5 s of 1/60 s frames; the summed frame times may fall a hair short of 1.5 and take one more.
    EXPECT_GE(frames, 91);
    EXPECT_LE(frames, 92);
    EXPECT_NEAR(peak - start, 3.0f, 0.15f);
    const float end = ball->transform().position().y;
    EXPECT_GT(end - start, -9.8f);
    EXPECT_LT(end - start, -9.0f);
    // Once the hop is over it rests where it is.
    range.world.Step(5);
    EXPECT_FLOAT_EQ(ball->transform().position().y, end);
}

TEST(Ball, AUnitStruckInFlightIsHurtReportedAndBouncedOff) {
    UnitTestSupport::Battlefield field;
    Bowfolk::Unit* unit = field.Make("Units/Figure", 1, {2.0f, 4.1f, 0.0f});
    ASSERT_NE(unit, nullptr);
    Ball* ball = MakeBall(field.world);
    // Replaces the helper's settings so that only the unit layer is struck.
    ball->SetSettings([] {
        auto s = Settings();
        s->hitMask = 1 << ProjectileTestSupport::kUnits;
        return s;
    }());
    ProjectileHitInfo seen;
    int hits = 0;
    auto c = ball->OnHit().Subscribe([&](const ProjectileHitInfo& info) {
        seen = info;
        ++hits;
    });
    ball->MoveThroughPath(kFlat, 0.1f, kFlat.FlightTime());
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(seen.unit, unit);
    EXPECT_EQ(seen.layer, ProjectileTestSupport::kUnits);
    EXPECT_LT(unit->Health(), 10.0f);
    // The flight spin and the hop are separate states: the strike ends the first and starts the
    // second.
    EXPECT_FALSE(ball->spinning());
    EXPECT_TRUE(ball->hopping());
    // Bounced back towards the thrower.
    EXPECT_LT(ball->hopVelocity().x, 0.0f);
}

TEST(Ball, AWallsDamageablePartsTakeTheBallsDamageWithTheDefaultTeam) {
    Range range;
    auto* part = range.Wall(1.0f)->gameObject().AddComponent<FakeDamagable>();
    Ball* ball = MakeBall(range.world);
    // The wall's part is still handed team 0 below, so the ball's own team does not reach it.
    ball->SetTeam(1);
    ball->MoveThroughPath(kFlat, 0.1f, kFlat.FlightTime());
    ASSERT_EQ(part->hits.size(), 1u);
    EXPECT_FLOAT_EQ(part->hits[0].damage, 3.0f);
    EXPECT_EQ(part->hits[0].team, 0);
}

TEST(Ball, ReturningToThePoolMidHopStopsTheHopAndShowsTheHandModel) {
    Range range;
    range.world.Step(1);
    auto bus = std::make_shared<Engine::SignalBus>();
    auto pool = std::make_shared<Bowfolk::ProjectilePool>();
    pool->Use(range.world, bus, nullptr);
    pool->Initialize();
    Models m{};
    Ball* ball = MakeBall(range.world, &m);
    Engine::GameObject* prefab = range.world.CreateGameObject("Template");
    auto* prefabBall = prefab->AddComponent<Ball>();
    prefab->SetActive(false);
    ball->SetPool(pool, prefabBall);
    pool->TrackActive(ball);
    ball->Bounce({0, -1, 0}, Surface({0, 0, 0}, {0, 1, 0}), nullptr);
    // Three frames into a hop of about ninety, so the return interrupts it midway.
    range.world.Step(3);
    ASSERT_TRUE(ball->hopping());
    ball->ReturnToPool();
    // No world step comes between the return and these checks, so the clean-up must be finished by
    // the time ReturnToPool returns.
    EXPECT_FALSE(ball->hopping());
    EXPECT_EQ(pool->idleCount(prefabBall), 1u);
    EXPECT_TRUE(m.hand->activeSelf());
    EXPECT_FALSE(m.flying->activeSelf());
    EXPECT_EQ(m.flying->transform().localRotation(), Engine::Quaternion::identity());
    EXPECT_EQ(ball->TargetPosition(), Vector3::zero());
}

}  // namespace
