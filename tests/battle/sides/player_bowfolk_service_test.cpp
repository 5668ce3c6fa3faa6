/*
 * Spawns archers on a small test castle through the player's archer service and checks their
 * count, footing and deaths. The fixture wires the service to a spawner, the castle and a parent
 * object, and each test then asks for a set of archers of one archetype. World steps let the
 * effects that need a frame settle before they are checked. A request the castle has no room for
 * must place nobody.
 */
#include "battle/sides/player_bowfolk_service.h"

#include <gtest/gtest.h>

#include "battle/scene/castle.h"
#include "battle/scene/castle_unit_spawner.h"
#include "battle/units/archer.h"
#include "battle/units/unit_data_library.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/battle/scene/castle_test_support.h"

namespace {

using CastleTestSupport::Module;
using CastleTestSupport::Zone;

// One module of two zones: 3 slots and 2 slots.
struct BowfolkField : CastleTestSupport::CastleField {
    BowfolkField() {
        dir.Write("Units/SmallArcher.json", R"({"prefab": "Units/ArcherFigure", "size": {"x": 1, "y": 1}})");
        castle = Build(CastleTestSupport::CastleTemplate(
            R"({"_isPlayerCastle": true})",
            {Module("Keep", {0, 0, 0}, {6, 2, 2},
                    {Zone("Lower", {0, 2, 0}, {4.5f, 1, 1.5f}), Zone("Top", {0, 4, 0}, {3, 1, 1.5f})})}));
        castle->Setup(Bowfolk::BreakingImpulse{}, 1, nullptr);
        spawner = world.CreateGameObject("Spawner")->AddComponent<Bowfolk::CastleUnitSpawner>();
        parent = world.CreateGameObject("PlayerUnits");
        // The spawner goes in through Use before Setup hands over the castle and the parent. Setup
        // gets no aim, as nothing here is shot.
        service.Use(spawner, nullptr);
        service.Setup(castle, nullptr, &parent->transform());
        archer = world.GetOrCreateSystem<Bowfolk::UnitDataLibrary>().Archetype("Units/SmallArcher");
    }
    Bowfolk::Castle* castle = nullptr;
    Bowfolk::CastleUnitSpawner* spawner = nullptr;
    Engine::GameObject* parent = nullptr;
    // Members go before the inherited world does, so the service is destroyed while the castle and
    // spawner it was given still exist.
    Bowfolk::PlayerBowfolkService service;
    std::shared_ptr<const Bowfolk::UnitArchetype> archer;
};

TEST(PlayerBowfolkService, ASetReplacesTheLastUnderTheUnitsParentAndStandsStillUntilHit) {
    BowfolkField field;
    field.service.SpawnBowfolk(5, field.archer.get());
    field.service.SpawnBowfolk(4, field.archer.get());
    field.world.Step(1);
    EXPECT_EQ(field.parent->transform().childCount(), 4) << "the first set is gone";
    EXPECT_EQ(field.service.BowfolkCount(), 4);
    EXPECT_EQ(field.service.GetAbstractUnitsCount(), 4);
    EXPECT_EQ(field.service.TotalUnitCount(), 4);
    // Four archers of 10 health each; the replaced five would add 50 if they still counted.
    EXPECT_FLOAT_EQ(field.service.MaxHealth(), 40.0f);
    for (Bowfolk::Unit* unit : field.service.Bowfolk()) {
        EXPECT_FALSE(unit->capsule()->enabled());
        EXPECT_TRUE(unit->body()->isKinematic()) << "an archer off its turn stays where it stands";
    }
    field.world.Step(30);
    EXPECT_EQ(field.service.BowfolkCount(), 4) << "nobody fell off the castle";
}

TEST(PlayerBowfolkService, AnArcherLiftedOffItsSlotDiesAndTheLastDeathIsReportedOnce) {
    BowfolkField field;
    field.service.SpawnBowfolk(2, field.archer.get());
    int allDead = 0;
    auto subscription = field.service.OnAllBowfolkDie().Subscribe([&] { ++allDead; });
    // A copy of the list, so units[1] still names the second archer after the first has died.
    std::vector<Bowfolk::Unit*> units = field.service.Bowfolk();
    ASSERT_EQ(units.size(), 2u);
    units[0]->transform().Translate({0, 0.31f, 0});
    field.world.Step(3);
    EXPECT_TRUE(units[0]->IsDead());
    EXPECT_EQ(field.service.BowfolkCount(), 1);
    EXPECT_EQ(allDead, 0);
    // No step follows this hit: the death lowers the count and raises the event within Damage.
    units[1]->Damage(UnitTestSupport::Hit(1000));
    EXPECT_EQ(field.service.BowfolkCount(), 0);
    EXPECT_EQ(allDead, 1);
}

TEST(PlayerBowfolkService, MoreArchersThanSlotsSpawnNobody) {
    BowfolkField field;
    // Six against 3 + 2 = 5 slots. The whole set is refused, rather than five placed and one
    // dropped.
    field.service.SpawnBowfolk(6, field.archer.get());
    field.world.Step(1);
    EXPECT_EQ(field.service.BowfolkCount(), 0);
    EXPECT_EQ(field.parent->transform().childCount(), 0);
    EXPECT_TRUE(field.world.FindObjectsOfType<Bowfolk::Unit>().empty());
}

}  // namespace
