/*
 * Runs the enemy archers' service on castles built from JSON templates in a test world, checking
 * how it fills them, switches them for a turn, shares out power and reports deaths. Each test
 * writes unit and castle templates, instantiates a level content from them, gives the service a
 * spawner, and only then calls Setup with that content and team 1. Hits on the archers and
 * SetPower on the service are then read back through the service's list and totals.
 */
#include "battle/sides/ai_bowfolk_service.h"

#include <gtest/gtest.h>

#include "battle/scene/castle.h"
#include "battle/scene/castle_unit_spawner.h"
#include "battle/scene/level_content.h"
#include "battle/units/archer.h"
#include "battle/units/unit_death_tracker.h"
#include "battle/units/unit_settings.h"
#include "engine/physics/capsule_collider.h"
#include "persistence/game_saves/game_save_components.h"
#include "tests/battle/scene/castle_test_support.h"

namespace {

using CastleTestSupport::Module;
using CastleTestSupport::Zone;

TEST(AIBowfolkService, FillsEverySlotOfEveryModuleAndLetsItsOwnVolleyThroughOnItsTurn) {
    CastleTestSupport::CastleField field;
    field.dir.Write("Units/EnemyArcher.json",
                    R"({"prefab": "Units/ArcherFigure", "size": {"x": 1, "y": 1}})");
    // Units are 1 by 1, so the rampart, 3 wide, holds three archers and the lookout, 1 wide, holds
    // one: the four expected below.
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
    // A copy, so the loops below can still walk all four archers after the service's own list has
    // emptied.
    const std::vector<Bowfolk::Archer*> archers = service.Bowfolk();
    ASSERT_EQ(archers.size(), 4u);
    EXPECT_EQ(service.TotalUnitCount(), 4);
    EXPECT_FLOAT_EQ(service.MaxHealth(), 40.0f) << "each at its settings' health";
    for (Bowfolk::Archer* archer : archers) {
        EXPECT_EQ(archer->Team(), 1);
        EXPECT_TRUE(archer->capsule()->enabled());
    }

    // On the side's own turn the castle body moves to the layer raycasts ignore and the archers'
    // capsules switch off, so neither stops the side's arrows. Passing false must bring both back,
    // or the castle could not be hit afterwards.
    service.SetupForTurn(true);
    EXPECT_EQ(root->transform().Find("Castle/Keep/Body")->gameObject().layer(),
              Bowfolk::Castle::IGNORE_RAYCAST_LAYER);
    EXPECT_FALSE(archers[0]->capsule()->enabled());
    service.SetupForTurn(false);
    EXPECT_EQ(root->transform().Find("Castle/Keep/Body")->gameObject().layer(),
              Bowfolk::Castle::DEFAULT_LAYER);
    EXPECT_TRUE(archers[0]->capsule()->enabled());

    // A hit of 1000 is far above the 10 health each archer has, so one apiece kills. Four deaths
    // must still raise the signal once, not once per archer.
    for (Bowfolk::Archer* archer : archers) archer->Damage(UnitTestSupport::Hit(1000));
    EXPECT_TRUE(service.Bowfolk().empty());
    EXPECT_EQ(allDead, 1);
}

// Power goes by weight: two thirds health and the rest damage per unit, summed anew; kills pay
// the pack's multiplier and the saved kill reward on top of the unit's own.
TEST(AIBowfolkService, SharesPowerByWeightAndPaysKillsWithTheSavedReward) {
    CastleTestSupport::CastleField field;
    std::string light = UnitTestSupport::FigureTemplate("Archer");
    const std::string ragdoll = R"({"type": "RagdollContoller"})";
    // The search text must match the figure template exactly, spelling included: a failed find
    // returns npos, and replace then throws.
    light.replace(light.find(ragdoll), ragdoll.size(), ragdoll + R"(, {"type": "UnitDeathTracker"})");
    // Copied after the tracker went in, so both figures carry one and differ only in their
    // settings; 18 below is the length of "Units/TestSettings".
    std::string heavy = light;
    heavy.replace(heavy.find("Units/TestSettings"), 18, "Units/HeavySettings");
    field.dir.Write("Units/LightFigure.json", light);
    field.dir.Write("Units/HeavyFigure.json", heavy);
    field.dir.Write("Units/HeavySettings.json", R"({"health": 10, "damage": 5, "powerWeight": 3})");
    field.dir.Write("Units/Light.json", R"({"prefab": "Units/LightFigure", "size": {"x": 1, "y": 1}})");
    field.dir.Write("Units/Heavy.json", R"({"prefab": "Units/HeavyFigure", "size": {"x": 1, "y": 1}})");
    const std::string castle = CastleTestSupport::CastleTemplate(
        "{}",
        {Module("Keep", {0, 0, 0}, {4, 2, 2}, {Zone("Rampart", {0, 2, 0}, {2, 1, 1}, "Units/Light")}),
         Module("Tower", {0, 0, 3}, {2, 6, 2}, {Zone("Lookout", {0, 6, 0}, {1, 1, 1}, "Units/Heavy")})});
    field.dir.Write("Castles/Content.json", R"({"name": "Content", "components": [{"type": "LevelContent",
        "fields": {"castle": "Castle"}}], "children": [)" +
                                                castle + "]}");
    Engine::GameObject* root =
        field.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Castles/Content");
    ASSERT_NE(root, nullptr);
    auto* spawner = field.world.CreateGameObject("Spawner")->AddComponent<Bowfolk::CastleUnitSpawner>();
    auto economy = std::make_shared<Thornvale::Bowfolk::Save::EconomySave>();
    economy->SetKillRewardLevel(2);
    Bowfolk::AIBowfolkService service;
    service.Use(spawner);
    service.UseLevel(nullptr, economy);
    service.Setup(root->GetComponent<Bowfolk::LevelContent>(), 1);
    const std::vector<Bowfolk::Archer*> archers = service.Bowfolk();
    ASSERT_EQ(archers.size(), 3u);
    // The heavy archer brings 3 and the two light ones 1 each.
    EXPECT_FLOAT_EQ(service.GetPowerWeight(), 5.0f);

    int changes = 0;
    // Subscribed after Setup, so the count covers SetPower alone: one signal for the whole side,
    // not one per archer.
    auto changed = service.OnUnitsStateChanged().Subscribe([&] { ++changes; });
    service.SetPower(1.25f);  // light: g = 1.25 gives 1 and 1; heavy: g = 3.75 gives 2 and 2
    EXPECT_EQ(changes, 1);
    int lightSeen = 0;
    for (Bowfolk::Archer* archer : archers) {
        // Told apart by weight, so the test doesn't depend on the order in which the modules were
        // filled.
        const bool isHeavy = archer->Settings()->powerWeight == 3.0f;
        lightSeen += isHeavy ? 0 : 1;
        EXPECT_FLOAT_EQ(archer->Health(), isHeavy ? 2.0f : 1.0f);
        // New power also refills: health equals the new maximum.
        EXPECT_FLOAT_EQ(archer->MaxHealth(), archer->Health());
        EXPECT_FLOAT_EQ(archer->ArrowDamage, isHeavy ? 2.0f : 1.0f);
        if (auto* tracker = archer->gameObject().GetComponent<Bowfolk::UnitDeathTracker>()) {
            // Light and heavy archers both pay 7, so a unit's power weight does not change its
            // reward.
            EXPECT_EQ(tracker->RewardMoney(), 1 * (2 + 5)) << "no level: pack 0, multiplier 1";
        }
    }
    EXPECT_EQ(lightSeen, 2);
    // Two light archers at 1 and the heavy one at 2.
    EXPECT_FLOAT_EQ(service.MaxHealth(), 4.0f);
    EXPECT_FLOAT_EQ(service.CurrentHealth(), 4.0f);

    // Powered anew after a hit, the sums start over.
    archers[0]->Damage(UnitTestSupport::Hit(0.5f));
    // Zero power would give no health, but the floor of 1 makes 3 for three archers. Sums carried
    // over from the first call would show 7.
    service.SetPower(0.0f);
    EXPECT_FLOAT_EQ(service.MaxHealth(), 3.0f) << "each unit keeps at least 1";
}

}  // namespace
