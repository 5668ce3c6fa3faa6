#include "battle/sides/ai_bowfolk_service.h"

#include <gtest/gtest.h>

#include "battle/level/level_content.h"
#include "battle/scene/castle_unit_spawner.h"
#include "battle/sides/castle.h"
#include "battle/units/archer.h"
#include "engine/physics/capsule_collider.h"
#include "tests/battle/scene/castle_test_support.h"

namespace {

using CastleTestSupport::Module;
using CastleTestSupport::Zone;

TEST(AIBowfolkService, FillsEverySlotOfEveryModuleAndLetsItsOwnVolleyThroughOnItsTurn) {
    CastleTestSupport::CastleField field;
    field.dir.Write("Units/EnemyArcher.json",
                    R"({"prefab": "Units/ArcherFigure", "size": {"x": 1, "y": 1}})");
    const std::string castle = CastleTestSupport::CastleTemplate(
        "{}",
        {Module("Keep", {0, 0, 0}, {4, 2, 2}, {Zone("Rampart", {0, 2, 0}, {3, 1, 1}, "Units/EnemyArcher")}),
         Module("Tower", {0, 0, 3}, {2, 6, 2},
                {Zone("Lookout", {0, 6, 0}, {1, 1, 1}, "Units/EnemyArcher")})});
    field.dir.Write("Castles/Content.json", R"({"name": "Content", "components": [{"type": "LevelContent",
        "fields": {"castle": "Castle"}}], "children": [)" +
                                                castle + "]}");
    Engine::GameObject* root =
        field.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Castles/Content");
    ASSERT_NE(root, nullptr);
    auto* spawner = field.world.CreateGameObject("Spawner")->AddComponent<Bowfolk::CastleUnitSpawner>();
    Bowfolk::AIBowfolkService service;
    service.Use(spawner);
    int allDead = 0;
    auto subscription = service.OnAllBowfolkDie().Subscribe([&] { ++allDead; });
    service.Setup(root->GetComponent<Bowfolk::LevelContent>(), 1);

    ASSERT_NE(service.castle(), nullptr);
    EXPECT_EQ(service.castle()->Modules().size(), 2u) << "an enemy castle shows every module";
    const std::vector<Bowfolk::Archer*> archers = service.Bowfolk();
    ASSERT_EQ(archers.size(), 4u);
    EXPECT_EQ(service.TotalUnitCount(), 4);
    EXPECT_FLOAT_EQ(service.MaxHealth(), 40.0f) << "each at its settings' health";
    for (Bowfolk::Archer* archer : archers) {
        EXPECT_EQ(archer->Team(), 1);
        EXPECT_TRUE(archer->capsule()->enabled());
    }

    service.SetupForTurn(true);
    EXPECT_EQ(root->transform().Find("Castle/Keep/Body")->gameObject().layer(),
              Bowfolk::Castle::IGNORE_RAYCAST_LAYER);
    EXPECT_FALSE(archers[0]->capsule()->enabled());
    service.SetupForTurn(false);
    EXPECT_EQ(root->transform().Find("Castle/Keep/Body")->gameObject().layer(),
              Bowfolk::Castle::DEFAULT_LAYER);
    EXPECT_TRUE(archers[0]->capsule()->enabled());

    for (Bowfolk::Archer* archer : archers) archer->Damage(UnitTestSupport::Hit(1000));
    EXPECT_TRUE(service.Bowfolk().empty());
    EXPECT_EQ(allDead, 1);
}

}  // namespace
