#include "battle/units/destruction/destruction_body.h"

#include <gtest/gtest.h>

#include "battle/units/destruction/destruction_cluster.h"
#include "engine/log/log.h"
#include "engine/physics/sphere_collider.h"
#include "tests/battle/units/destruction/destruction_test_support.h"

using namespace DestructionTestSupport;
using Bowfolk::DestructionBody;
using Bowfolk::DestructionPiece;

namespace {

// A stone far from the wall on `layer`, to stand for what hits it.
Engine::Collider* Stone(Engine::World& world, int layer) {
    Engine::GameObject* go = world.CreateGameObject("Stone");
    go->SetLayer(layer);
    go->transform().SetPosition({0, 50, 0});
    auto* sphere = go->AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(0.2f);
    return sphere;
}

}  // namespace

// A row of eight loose pieces hit at the first one's centre: the impulse must beat the
// threshold (70), and it breaks every piece within impulse / 100, at most 4.
TEST(DestructionBodyContact, ThresholdLayersAndBreakRadius) {
    struct Case {
        const char* name;
        float impulse;
        int layer;
        bool settled;
        int broken;
    };
    const Case cases[] = {
        {"at the threshold", 70.0f, 0, true, 0},  {"just past it: radius 0.705", 70.5f, 0, true, 2},
        {"radius 3", 300.0f, 0, true, 4},         {"radius 4", 400.0f, 6, true, 5},
        {"clamped at 4", 1000.0f, 12, true, 5},   {"a layer not in breakLayers", 1000.0f, 3, true, 0},
        {"still settling", 1000.0f, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workshop shop;
        DestructionBody* row = shop.Wall(8, 1, false);
        Engine::Collider* stone = Stone(shop.world, c.layer);
        if (c.settled)
            shop.Settle();
        else
            shop.Run(2.9f);
        EXPECT_EQ(row->canBreak(), c.settled);
        row->DestructionOnCollision(Contact(*stone, {0, 0.25f, 0}, c.impulse));
        EXPECT_EQ(BrokenCount(*row), c.broken);
        for (int i = 0; i < c.broken; ++i) EXPECT_TRUE(row->Graph().PieceAt(i)->broken()) << i;
        if (c.broken > 0) {
            const DestructionPiece* first = row->Graph().PieceAt(0);
            EXPECT_EQ(first->gameObject().layer(), kDebrisLayer);
            EXPECT_EQ(row->GetPiece(&first->gameObject()), nullptr);
        }
    }
}

TEST(DestructionBodyContact, EverySixthPieceBrokenByContactsPlaysTheSound) {
    Workshop shop;
    DestructionBody* row = shop.Wall(12, 1, false);
    Engine::Collider* stone = Stone(shop.world, 0);
    shop.Settle();
    row->DestructionOnCollision(Contact(*stone, {0, 0.25f, 0}, 400.0f));  // five pieces
    EXPECT_EQ(row->countPieces(), 5);
    row->DestructionOnCollision(Contact(*stone, {11, 0.25f, 0}, 80.0f));  // two more: the sixth sounds
    EXPECT_EQ(BrokenCount(*row), 7);
    EXPECT_EQ(row->countPieces(), 1);
}

// Ten pieces in a row, the explosion at the first: the nearest break as bodies, the next fly
// arcs, the rest shrink away.
TEST(DestructionBodyExplosion, SplitsIntoPhysicalFakeAndHiddenPieces) {
    Workshop shop;
    DestructionBody* row = shop.Wall(10, 1, false);
    shop.world.Step(1);  // started: explosions break pieces while the structure settles
    Bowfolk::ExplosionBricksSettings bricks;
    bricks.PhysicsBricksCount = 2;
    bricks.FakeBricksCount = 3;
    int raised = 0;
    Engine::Connection counting = row->OnBreakPiece().Subscribe([&raised] { ++raised; });
    std::vector<Engine::Ref<DestructionPiece>> pieces = row->Graph().Pieces();
    Engine::Ref<DestructionBody> structure(row);
    row->ApplyExplosion({-0.5f, 0.25f, 0}, 20.0f, 100.0f, 1000.0f, &bricks);
    EXPECT_EQ(raised, 10);
    // Physical pieces are pushed away from the blast: one fixed step of the force, falling off
    // with distance (100 × 0.033 × 0.975 on a body of mass 1).
    EXPECT_NEAR(pieces[0].Get()->rigidBody()->velocity().x, 3.2175f, 0.01f);
    EXPECT_NEAR(pieces[5].Get()->rigidBody()->velocity().x, 0.0f, 1e-6f);  // hidden pieces get no push
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const DestructionPiece* piece = pieces[static_cast<size_t>(i)].Get();
        ASSERT_TRUE(piece->broken());
        EXPECT_EQ(piece->rigidBody() != nullptr, i < 2 || i >= 5);  // fake pieces fly without physics
    }
    shop.Run(0.35f);
    // The last piece gone, the structure went too; its debris stays.
    EXPECT_EQ(structure.Get(), nullptr);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const bool hidden = i >= 5;
        ASSERT_NE(pieces[static_cast<size_t>(i)].Get(), nullptr);
        EXPECT_EQ(pieces[static_cast<size_t>(i)].Get()->gameObject().activeSelf(), !hidden);
    }
}

TEST(DestructionBodyExplosion, TheShareMustBeatTheResistanceAndNeedsAStartedStructure) {
    struct Case {
        const char* name;
        float distance;  // from the only piece's centre, radius 10
        float damage;
        bool started;
        bool breaks;
    };
    const Case cases[] = {
        {"share equals the resistance", 0.0f, 500.0f, true, false},
        {"share beats it", 0.0f, 501.0f, true, true},
        {"half way, twice the damage", 5.0f, 1002.0f, true, true},
        {"half way, just short", 5.0f, 999.0f, true, false},
        {"at the radius", 10.0f, 1e6f, true, false},
        {"before start-up", 0.0f, 1e6f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workshop shop;
        DestructionBody* wall = shop.Wall(1, 1, false);
        if (c.started) shop.world.Step(1);
        wall->ApplyExplosion({c.distance, 0.25f, 0}, 10.0f, 0.0f, c.damage, nullptr);
        EXPECT_EQ(BrokenCount(*wall), c.breaks ? 1 : 0);
    }
}

TEST(DestructionBody, AnchorsNeverBreakButEveryRequestIsAnnounced) {
    Workshop shop;
    DestructionBody* wall = shop.Wall(2, 1, true);
    shop.Settle();
    int raised = 0;
    Engine::Connection counting = wall->OnBreakPiece().Subscribe([&raised] { ++raised; });
    EXPECT_FALSE(wall->BreakPiece(0));
    EXPECT_FALSE(wall->BreakPiece(1));
    wall->ApplyExplosion({0.5f, 0.25f, 0}, 10.0f, 0.0f, 1e6f, nullptr);
    EXPECT_EQ(raised, 4);
    EXPECT_EQ(BrokenCount(*wall), 0);
    EXPECT_EQ(wall->Graph().Count(), 2);
}

TEST(DestructionBody, BreakingTheLastPieceDestroysTheStructureButNotItsDebris) {
    Workshop shop;
    DestructionBody* wall = shop.Wall(2, 1, false);
    shop.Settle();
    Engine::Ref<DestructionBody> ref(wall);
    Engine::Ref<DestructionPiece> first(wall->Graph().PieceAt(0));
    wall->ApplyExplosion({0.5f, 0.25f, 0}, 10.0f, 0.0f, 1e6f, nullptr);
    shop.world.Step(1);
    EXPECT_EQ(ref.Get(), nullptr);
    ASSERT_NE(first.Get(), nullptr);
    EXPECT_EQ(first.Get()->transform().parent(), nullptr);  // no debris parent: the scene root
}

TEST(DestructionBody, WithoutMaterialItLogsAndBreaksNothing) {
    Workshop shop;
    DestructionBody* wall = shop.Wall(3, 1, false);
    wall->SetMaterial(nullptr);
    Engine::LogCapture log;
    shop.Settle();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "No material assigned for Wall"));
    EXPECT_FALSE(wall->enabled());
    wall->ApplyExplosion({0, 0.25f, 0}, 10.0f, 0.0f, 1e6f, nullptr);
    EXPECT_TRUE(
        log.ContainsFragment(Engine::LogLevel::Error, "Material is null while Apply Explosion on Wall"));
    wall->Graph().PieceAt(1)->Damage(Hit(100.0f));
    EXPECT_EQ(BrokenCount(*wall), 0);
}
