// The structure-breaking blast: what it reaches, that it breaks each structure once, how it pushes
// loose bodies, and the archers it wakes.
#include "battle/units/destruction/destruction_explosion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/units/archer.h"
#include "battle/units/destruction/explosion_bricks_settings.h"
#include "battle/units/unit.h"
#include "engine/log/log.h"
#include "engine/physics/sphere_collider.h"
#include "framework/services/coroutine_provider.h"
#include "tests/battle/units/destruction/destruction_test_support.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Bowfolk::DestructionBody;
using Bowfolk::DestructionExplosion;
using namespace DestructionTestSupport;

// The one-step push of the default force (1000) at distance d in radius r, on a body of mass 1.
float PushSpeed(float d, float r, float force = 1000.0f) {
    return d >= r ? 0.0f : force * 0.033f * (1.0f - d / r);
}

DestructionExplosion* Blast(Engine::World& world, Engine::Vector3 at, int mask = 1 << kWallLayer) {
    Engine::GameObject* go = world.CreateGameObject("Blast");
    go->transform().SetPosition(at);
    auto* blast = go->AddComponent<DestructionExplosion>();
    blast->SetMask(mask);
    return blast;
}

// A loose ball of radius 0.5 and mass 1 floating on the wall layer with its centre at `at`.
Engine::Rigidbody* Ball(Engine::World& world, Engine::Vector3 at) {
    Engine::GameObject* go = world.CreateGameObject("Ball");
    go->SetLayer(kWallLayer);
    go->transform().SetPosition(at);
    go->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
    auto* body = go->AddComponent<Engine::Rigidbody>();
    body->SetUseGravity(false);
    return body;
}

// Radius 10 at the origin. A structure is handed the blast when one of its colliders touches the
// sphere, but its piece breaks only when its share of the damage at its centre beats the
// resistance (500); a loose body's push falls to nothing at the radius, measured to its centre.
TEST(DestructionExplosion, ReachesWhatTouchesItsRadiusAndPushesLessTowardsTheEdge) {
    struct Case {
        const char* name;
        float x;  // centre of the one-piece wall (half a unit wide) and of the ball (radius 0.5)
        bool applied;
        int broken;
    };
    const Case cases[] = {
        {"well inside: broken", 4.0f, true, 1},
        {"share too small at 6", 6.0f, true, 0},
        {"surface just inside", 10.4f, true, 0},
        {"surface just outside", 10.6f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workshop shop;
        DestructionBody* wall = shop.Wall(1, 1, false, {c.x, -0.25f, 0});
        Engine::Rigidbody* ball = Ball(shop.world, {c.x, 0, 5});
        shop.world.Step(1);
        DestructionExplosion* blast = Blast(shop.world, {0, 0, 0});
        blast->Explode();
        EXPECT_EQ(blast->Applied(*wall), c.applied);
        EXPECT_EQ(BrokenCount(*wall), c.broken);
        const float d = Engine::Vector3::Distance({0, 0, 0}, {c.x, 0, 5});
        EXPECT_NEAR(ball->velocity().magnitude(), d < 10.5f ? PushSpeed(d, 10.0f) : 0.0f, 1e-3f);
        EXPECT_GE(ball->velocity().x, 0.0f);
        EXPECT_NEAR(ball->velocity().y, 0.0f, 1e-5f);  // no upward lift
    }
}

// The hero's shot grows the radius before it goes off: 10 × 1.5 + 2 = 17, and the blast uses it.
TEST(DestructionExplosion, AGrownRadiusIsTheOneTheBlastUses) {
    Workshop shop;
    Engine::Rigidbody* ball = Ball(shop.world, {16, 0, 0});
    shop.world.Step(1);
    DestructionExplosion* blast = Blast(shop.world, {0, 0, 0});
    blast->MultipleRadius(1.5f);
    blast->PlusRadius(2.0f);
    EXPECT_FLOAT_EQ(blast->radius(), 17.0f);
    blast->Explode();
    EXPECT_NEAR(ball->velocity().x, PushSpeed(16.0f, 17.0f), 1e-3f);
}

// One explosion object breaks a structure once however many of its colliders it reaches and
// however often it goes off; other bodies are pushed each time, and another explosion breaks
// the structure again.
TEST(DestructionExplosion, BreaksEachStructureOnceButPushesLooseBodiesEveryTime) {
    Workshop shop;
    DestructionBody* wall = shop.Wall(20, 1, false);  // pieces at x = 0 … 19
    Engine::Rigidbody* ball = Ball(shop.world, {19, 0.25f, 3});
    shop.world.Step(1);
    int requests = 0;
    Engine::Connection counting = wall->OnBreakPiece().Subscribe([&requests] { ++requests; });
    DestructionExplosion* blast = Blast(shop.world, {0, 0.25f, 0});
    blast->Explode();
    // Shares above 500 within 5 of the blast: the pieces at x = 0 … 4.
    EXPECT_EQ(requests, 5);
    EXPECT_TRUE(blast->Applied(*wall));

    // Gone off again at the other end: the structure is skipped, the ball is pushed.
    blast->transform().SetPosition({19, 0.25f, 0});
    blast->Explode();
    EXPECT_EQ(requests, 5);
    const float once = PushSpeed(3.0f, 10.0f);
    EXPECT_NEAR(ball->velocity().z, once, 1e-3f);
    blast->Explode();
    EXPECT_NEAR(ball->velocity().z, 2.0f * once, 1e-3f);

    DestructionExplosion* another = Blast(shop.world, {19, 0.25f, 0});
    another->Explode();
    EXPECT_EQ(requests, 10);  // x = 15 … 19
    EXPECT_EQ(BrokenCount(*wall), 10);
}

// A blast of radius 10 wakes the archers up to 80 away by switching their gravity off for one
// frame; other units and farther archers are not touched, and an archer gone meanwhile is skipped.
TEST(DestructionExplosion, WakesTheArchersWithinEightRadiiForOneFrame) {
    UnitTestSupport::Battlefield field;
    auto& physics = field.world.GetOrCreateSystem<Engine::PhysicsWorld>();
    physics.layers().SetLayerName(6, "Units");
    field.world.CreateGameObject("CoroutineProvider")->AddComponent<Thornvale::Utils::CoroutineProvider>();
    // Capsules of radius 0.3: the surface of the first lies at 79.7, of the second at 80.2.
    auto* near = field.Make<Bowfolk::Archer>("Units/ArcherFigure", 1, {80.0f, 0, 0});
    auto* far = field.Make<Bowfolk::Archer>("Units/ArcherFigure", 1, {80.5f, 0, 0});
    auto* gone = field.Make<Bowfolk::Archer>("Units/ArcherFigure", 1, {0, 0, 40.0f});
    auto* soldier = field.Make("Units/Figure", 1, {40.0f, 0, 0});
    ASSERT_TRUE(near && far && gone && soldier);
    field.world.Step(1);
    Engine::Rigidbody* nearBody = near->gameObject().GetComponent<Engine::Rigidbody>();
    Engine::Rigidbody* farBody = far->gameObject().GetComponent<Engine::Rigidbody>();
    Engine::Rigidbody* soldierBody = soldier->gameObject().GetComponent<Engine::Rigidbody>();

    Engine::LogCapture capture;
    DestructionExplosion* blast = Blast(field.world, {0, 0.9f, 0}, 0);
    blast->Explode();
    EXPECT_FALSE(nearBody->useGravity());
    EXPECT_FALSE(gone->gameObject().GetComponent<Engine::Rigidbody>()->useGravity());
    EXPECT_TRUE(farBody->useGravity());
    EXPECT_TRUE(soldierBody->useGravity());
    Engine::Destroy(&gone->gameObject());
    Engine::Destroy(&blast->gameObject());  // the routine does not depend on the explosion object
    field.world.Step(1);
    EXPECT_TRUE(nearBody->useGravity());
    EXPECT_TRUE(farBody->useGravity());
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
}

TEST(DestructionExplosion, WithoutARoutineRunnerOrAUnitsLayerItSaysSoAndStillBreaks) {
    Workshop shop;
    DestructionBody* wall = shop.Wall(1, 1, false);
    shop.world.Step(1);
    Engine::LogCapture capture;
    Blast(shop.world, {0.5f, 0.25f, 0})->Explode();
    EXPECT_EQ(BrokenCount(*wall), 1);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);

    shop.world.CreateGameObject("CoroutineProvider")->AddComponent<Thornvale::Utils::CoroutineProvider>();
    Blast(shop.world, {0.5f, 0.25f, 0})->Explode();
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 2u);  // no layer is named Units here
}

// However the blast finds a structure, it breaks the pieces the structure's own look around the
// blast would break, in the same order and the same way (thrown as bodies, on arcs or shrunk),
// whatever else on other layers the blast's wider look takes in.
TEST(DestructionExplosion, BreaksWhatTheStructuresOwnQueryWouldBreak) {
    constexpr int kOtherLayer = 3;
    struct Case {
        const char* name;
        int mask;
    };
    const Case cases[] = {
        {"the blast looks at the wall's layer only", 1 << kWallLayer},
        {"the blast looks at another layer too", (1 << kWallLayer) | (1 << kOtherLayer)},
    };
    auto bricks = std::make_shared<Bowfolk::ExplosionBricksSettings>();
    bricks->PhysicsBricksCount = 2;
    bricks->FakeBricksCount = 3;
    // Each broken piece by name, with whether it left as a body.
    const auto run = [&](int mask, bool byBlast) {
        Workshop shop;
        DestructionBody* wall = shop.Wall(6, 4);
        for (float x : {0.5f, 3.5f}) {
            Engine::GameObject* crate = shop.world.CreateGameObject("Crate");
            crate->SetLayer(kOtherLayer);
            crate->transform().SetPosition({x, 1.0f, 1.5f});
            crate->AddComponent<Engine::BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
            crate->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        }
        shop.world.Step(1);
        const Engine::Vector3 at(2.5f, 1.0f, 0.5f);
        if (byBlast) {
            DestructionExplosion* blast = Blast(shop.world, at, mask);
            blast->Use(nullptr, bricks);
            blast->Explode();
        } else {
            wall->ApplyExplosion(at, 10.0f, 1000.0f, 1000.0f, bricks.get());
        }
        std::vector<std::string> broken;
        for (const Engine::Ref<Bowfolk::DestructionPiece>& ref : wall->brokenPieces())
            if (Bowfolk::DestructionPiece* piece = ref.Get())
                broken.push_back(piece->gameObject().name() + (piece->rigidBody() ? " body" : " arc"));
        return broken;
    };
    const std::vector<std::string> own = run(0, false);
    EXPECT_EQ(own.size(), 18u);  // the three rows above the anchors: bodies, arcs and shrinking pieces
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.mask, true), own);
    }
}

}  // namespace

// A blast that hides more pieces than a step's share of bodies: the nearest share gets its bodies
// at once, the rest a share after each physics step (the regrouping takes any still waiting), each
// with the push it would have had at once. The same pieces break, in the same order, and the
// regrouped wall is the same as when every body comes at once; a reset puts the waiting ones back.
TEST(DestructionExplosion, HiddenPiecesPastAStepsShareGetTheirBodiesAtLaterSteps) {
    auto bricks = std::make_shared<Bowfolk::ExplosionBricksSettings>();
    bricks->PhysicsBricksCount = 1;
    bricks->FakeBricksCount = 1;
    constexpr int kShare = 4;
    struct Outcome {
        std::vector<std::string> broken;  // in breaking order
        std::vector<float> pushed;        // each body's speed as it came, in the same order
        std::vector<size_t> waiting;      // pieces waiting for bodies after the blast, then each step
        std::vector<std::string> after;   // every piece half a second on: broken, body, shown
        size_t clusters = 0;
        size_t left = 0;  // still waiting at the end
    };
    const auto run = [&](int share, bool reset) {
        Workshop shop;
        DestructionBody* wall = shop.Wall(8, 6);  // 40 loose pieces above 8 anchors
        wall->SetHiddenBodiesPerStep(share);
        shop.world.Step(1);  // started, not settled: contacts break nothing, so only the blast does
        DestructionExplosion* blast = Blast(shop.world, {3.5f, 1.5f, 0.5f});
        blast->Use(nullptr, bricks);
        blast->Explode();
        Outcome out;
        std::vector<Engine::Ref<Bowfolk::DestructionPiece>> broken = wall->brokenPieces();
        std::vector<bool> seen(broken.size(), false);
        std::vector<float> speeds(broken.size(), -1.0f);
        const auto look = [&](bool record) {
            for (size_t i = 0; i < broken.size(); ++i)
                if (Bowfolk::DestructionPiece* piece = broken[i].Get();
                    piece && !seen[i] && piece->rigidBody()) {
                    seen[i] = true;
                    speeds[i] = piece->rigidBody()->velocity().magnitude();
                }
            if (record && out.waiting.size() < 6) out.waiting.push_back(wall->pendingHiddenPieces());
        };
        look(true);
        if (reset) wall->Reset();
        // A look after every frame, so each body is seen before a step moves it; a step every
        // second frame, the regrouping 0.2 s on.
        for (int frame = 1; frame <= 24; ++frame) {
            shop.world.Step(1);
            look(frame % 2 == 0);
        }
        shop.Run(0.35f);
        for (const Engine::Ref<Bowfolk::DestructionPiece>& ref : broken)
            if (Bowfolk::DestructionPiece* piece = ref.Get())
                out.broken.push_back(piece->gameObject().name());
        out.pushed = speeds;
        for (const Engine::Ref<Bowfolk::DestructionPiece>& ref : wall->Graph().Pieces())
            if (const Bowfolk::DestructionPiece* piece = ref.Get())
                out.after.push_back(piece->gameObject().name() + (piece->broken() ? " broken" : " whole") +
                                    (piece->rigidBody() ? " body" : "") +
                                    (piece->gameObject().activeSelf() ? " shown" : " gone"));
        out.clusters = wall->clusters().size();
        out.left = wall->pendingHiddenPieces();
        return out;
    };
    const Outcome atOnce = run(1000, false);
    const Outcome spread = run(kShare, false);
    ASSERT_EQ(atOnce.broken.size(), 40u);
    EXPECT_EQ(spread.broken, atOnce.broken);
    EXPECT_EQ(spread.after, atOnce.after);
    EXPECT_EQ(spread.clusters, atOnce.clusters);
    ASSERT_EQ(spread.pushed.size(), atOnce.pushed.size());
    for (size_t i = 0; i < atOnce.pushed.size(); ++i) {
        SCOPED_TRACE(atOnce.broken[i]);
        EXPECT_NEAR(spread.pushed[i], atOnce.pushed[i], 1e-4f);
    }
    // 38 hidden: 4 at once, then 4 after each step; the regrouping (0.2 s on) takes the rest.
    EXPECT_EQ(atOnce.waiting, (std::vector<size_t>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(spread.waiting, (std::vector<size_t>{34, 30, 26, 22, 18, 14}));
    EXPECT_EQ(spread.left, 0u);
    // Reset with pieces waiting: they are whole again and never get a body.
    const Outcome reset = run(kShare, true);
    for (const std::string& piece : reset.after) EXPECT_EQ(piece.find(" broken"), std::string::npos) << piece;
    for (const std::string& piece : reset.after) EXPECT_EQ(piece.find(" body"), std::string::npos) << piece;
}
