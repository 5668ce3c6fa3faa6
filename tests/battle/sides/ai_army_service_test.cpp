/*
 * Checks the service that runs the enemy's army, from building its warriors to its march and its
 * fall. Setup builds the groups described by a level content, SetupArmy registers them with the
 * armies controller, and TakeTurn then lets that controller move them, so the calls are made in
 * that order. Power, damage, deaths and newcomers change the totals the service keeps, and it
 * reports such changes through events. Each test makes its own field, which supplies the contents,
 * the controller and the economy save and counts the events.
 */
#include "battle/sides/ai_army_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/armies/battle_armies_controller.h"
#include "battle/armies/battle_army.h"
#include "battle/armies/battle_group.h"
#include "battle/armies/battle_groups_config.h"
#include "battle/scene/castle_unit_spawner.h"
#include "battle/scene/level_content.h"
#include "battle/sides/ai_bowfolk_service.h"
#include "battle/sides/god_units_service.h"
#include "battle/sides/player_controller.h"
#include "battle/sides/player_gameplay_data.h"
#include "battle/sides/player_heroes_service.h"
#include "battle/units/archer.h"
#include "battle/units/unit_death_tracker.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/capsule_collider.h"
#include "engine/scene/template_instantiator.h"
#include "persistence/game_saves/game_save_components.h"
#include "tests/battle/armies/army_test_support.h"
#include "tests/battle/sides/hero_test_support.h"

namespace {

using Bowfolk::AIArmyService;
using Bowfolk::Warrior;
using Engine::Vector3;

// Enemy contents: one with a groups configuration of two groups (3 warriors at x 20, 2 at x 26,
// two columns 1.5 apart), and one that brings no army.
struct ArmyContentField : ArmyTestSupport::ArmyField {
    // Templates are written to the field's own directory first, and only then are the controller
    // and the service wired together. No player is connected here; the test that needs one calls
    // Use again.
    ArmyContentField() {
        // Warriors that carry a kill reward, as the enemy's do.
        std::string figure = UnitTestSupport::FigureTemplate("Warrior");
        const std::string ragdoll = R"({"type": "RagdollContoller"})";
        // The tracker is spliced in by replacing the ragdoll's text with itself plus a second
        // component. The search must match the figure template letter for letter: if it finds
        // nothing, replace throws std::out_of_range and the field cannot be built.
        figure.replace(figure.find(ragdoll), ragdoll.size(), ragdoll + R"(, {"type": "UnitDeathTracker"})");
        dir.Write("Units/TrackedWarrior.json", figure);
        // The groups name this file as their archetype, and it points on to the figure with the
        // tracker. That is how the reward reaches each warrior built.
        dir.Write("Units/TestWarrior.json",
                  R"({"prefab": "Units/TrackedWarrior", "size": {"x": 1, "y": 1}})");
        // The configuration and the markers are given as paths below the root, so the names
        // Groups, A and B must match the children listed further down. The markers also differ in
        // z, which keeps the two groups apart sideways.
        dir.Write("Contents/Army.json", R"({"name": "Army", "components": [
            {"type": "LevelContent", "fields": {"groupsConfig": "Groups"}}],
            "children": [{"name": "Groups", "components": [{"type": "BattleGroupsConfig", "fields": {
                "SpawnAngle": -90, "Speed": 6, "StepsQuantity": 4, "groupsInfo": [
                {"PositionMarker": "Groups/A", "UnitsCount": 3, "Archetype": "Units/TestWarrior",
                 "Format": {"ColumnQuantity": 2, "StepBetweenUnits": 1.5, "StepBetweenColumns": 1.5}},
                {"PositionMarker": "Groups/B", "UnitsCount": 2, "Archetype": "Units/TestWarrior",
                 "Format": {"ColumnQuantity": 2, "StepBetweenUnits": 1.5, "StepBetweenColumns": 1.5}}]}}],
              "children": [{"name": "A", "transform": {"position": {"x": 20, "y": 0, "z": -2}}},
                           {"name": "B", "transform": {"position": {"x": 26, "y": 0, "z": 2}}}]}]})");
        dir.Write("Contents/CastleOnly.json",
                  R"({"name": "CastleOnly", "components": [{"type": "LevelContent"}]})");
        controller->Use(nullptr, provider, nullptr);
        service.Use(controller, nullptr, nullptr);
        service.UseLevel(nullptr, economy);
        // The handlers capture this, so a field must stay where it was built. The connections are
        // declared last and are therefore destroyed before the counters and the service they refer
        // to.
        changed = service.OnArmyStateChanged().Subscribe([this] { ++changes; });
        fallen = service.OnAllGroupsDestroyed().Subscribe([this] { ++falls; });
    }

    // Gives null both when the template cannot be built and when its root has no level content, so
    // callers need one check for either.
    Bowfolk::LevelContent* Content(const std::string& name) {
        Engine::GameObject* root = world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(name);
        return root ? root->GetComponent<Bowfolk::LevelContent>() : nullptr;
    }

    std::shared_ptr<Bowfolk::Armies::BattleArmiesController> controller =
        std::make_shared<Bowfolk::Armies::BattleArmiesController>();
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy =
        std::make_shared<Thornvale::Bowfolk::Save::EconomySave>();
    AIArmyService service;
    int changes = 0;
    int falls = 0;
    Engine::Connection changed;
    Engine::Connection fallen;
};

// Every call a battle makes on its army must be harmless when there is none: nothing registers,
// every total stays at zero and neither event fires.
TEST(AIArmyService, AContentWithoutAnArmyBuildsAndRegistersNothingAndNeverReports) {
    for (const char* content : {"Contents/CastleOnly", ""}) {
        SCOPED_TRACE(content);
        ArmyContentField f;
        f.service.Setup(*content ? f.Content(content) : nullptr, 1);
        f.service.SetupArmy();
        f.service.SetPower(30.0f);
        f.service.SetupForTurn(true);
        f.service.FreezeTick();
        // The turn still has to run to its end, since a battle waiting on it would otherwise never
        // go on.
        EXPECT_TRUE(f.Run(f.service.TakeTurn()));
        EXPECT_EQ(f.controller->ArmyCount(), 0u);
        EXPECT_TRUE(f.service.GetUnits().empty());
        EXPECT_EQ(f.service.BattleArmy(), nullptr);
        EXPECT_EQ(f.service.CurrentUnitsCount(), 0);
        EXPECT_EQ(f.service.TotalUnitCount(), 0);
        EXPECT_EQ(f.service.MaxHealth(), 0.0f);
        EXPECT_EQ(f.service.GetViewCenterPoint(), Vector3::zero());
        EXPECT_EQ(f.changes, 0);
        EXPECT_EQ(f.falls, 0);
    }
}

TEST(AIArmyService, BuildsEveryGroupOnItsMarkerTurnedByTheSpawnAngleAndRegistersTheMarch) {
    ArmyContentField f;
    // The reward is bought before Setup, so that the warriors it builds already carry it.
    f.economy->SetKillRewardLevel(3);
    Bowfolk::LevelContent* content = f.Content("Contents/Army");
    ASSERT_NE(content, nullptr);
    f.service.Setup(content, 1);
    ASSERT_EQ(f.service.BattleGroups().size(), 2u);
    const std::shared_ptr<Bowfolk::Armies::BattleGroup>& a = f.service.BattleGroups()[0];
    const std::shared_ptr<Bowfolk::Armies::BattleGroup>& b = f.service.BattleGroups()[1];
    EXPECT_EQ(a->Count(), 3);
    EXPECT_EQ(b->Count(), 2);
    EXPECT_EQ(a->Position(), Vector3(20, 0, -2));
    EXPECT_EQ(b->Position(), Vector3(26, 0, 2));
    const std::vector<Bowfolk::Unit*> units = f.service.GetUnits();
    ASSERT_EQ(units.size(), 5u);
    for (size_t i = 0; i < units.size(); ++i) {
        SCOPED_TRACE(i);
        auto* warrior = dynamic_cast<Warrior*>(units[i]);
        ASSERT_NE(warrior, nullptr);
        // The service lists its units group by group. Units 0 to 2 are slots 0 to 2 of the first
        // group, and units 3 and 4 are slots 0 and 1 of the second.
        Bowfolk::Armies::BattleGroup* group = i < 3 ? a.get() : b.get();
        const Vector3 slot = group->SlotOf(static_cast<int32_t>(i < 3 ? i : i - 3));
        EXPECT_NEAR(warrior->transform().position().x, slot.x, 1e-4f);
        EXPECT_NEAR(warrior->transform().position().z, slot.z, 1e-4f);
        // Warriors hang under the configuration object and not under their group's marker.
        EXPECT_EQ(warrior->transform().parent(), &content->GroupsConfig()->transform());
        EXPECT_EQ(warrior->Team(), 1);
        // The spawn angle of -90 is read back as 270, the same direction in the range from 0 to
        // 360.
        EXPECT_NEAR(warrior->initialAngle(), 270.0f, 1e-3f);
        EXPECT_EQ(f.service.GetBattleGroupFor(warrior).get(), group);
        // Pack 0 pays once; the bought kill reward adds 3 to the template's 5.
        auto* tracker = warrior->gameObject().GetComponent<Bowfolk::UnitDeathTracker>();
        ASSERT_NE(tracker, nullptr);
        EXPECT_EQ(tracker->RewardMoney(), 8);
    }
    // A warrior of the same team that was never added to a group belongs to none, and asking about
    // it gives null.
    EXPECT_EQ(f.service.GetBattleGroupFor(f.MakeWarrior(1)), nullptr);
    EXPECT_EQ(f.service.TotalUnitCount(), 5);
    EXPECT_EQ(f.service.CurrentUnitsCount(), 5);
    // Five warriors with 10 health each. The damage test below starts from the same 50.
    EXPECT_EQ(f.service.MaxHealth(), 50.0f);
    EXPECT_EQ(f.service.CurrentHealth(), 50.0f);
    EXPECT_EQ(f.service.GetPowerWeight(), 5.0f);
    // Minus one means marching towards smaller x: the groups start at x 20 and 26 and the player's
    // side lies below them.
    EXPECT_EQ(f.service.BattleArmy()->DirectionFactor(), -1);

    f.service.SetupArmy();
    // The controller keeps its entries by team, and 1 is the team given to Setup.
    Bowfolk::Armies::ArmyInfo* info = f.controller->Info(1);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Army, f.service.BattleArmy());
    EXPECT_EQ(info->StepsQuantity, 4);
    EXPECT_EQ(info->Speed, 6.0f);
    EXPECT_EQ(info->DirectionFactor, -1);
    // The list of targets exists even though no player is connected here.
    ASSERT_NE(info->EnemyCastleBowfolk, nullptr);
}

// Meadow 7 sends its army, then its castle comes up: on the first land, with no kill reward
// bought, each of its shipped enemies pays the 5 gold of its tracker, and only a doubled reward
// (the double-gold start buff's) makes it 10.
TEST(AIArmyService, MeadowSevensArmyAndCastlePayFiveGoldAKillUnlessTheRewardIsDoubled) {
    ArmyContentField f;
    // The field's constructor has already pointed the assets at its own templates. From here on
    // the shipped data is read instead, so this has to come before the content is built.
    f.world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
    Bowfolk::LevelContent* content = f.Content("Levels/Castles/Meadow/Enemy_07");
    ASSERT_NE(content, nullptr);
    f.service.Setup(content, 1);
    auto* spawner = f.world.CreateGameObject("Spawner")->AddComponent<Bowfolk::CastleUnitSpawner>();
    Bowfolk::AIBowfolkService archers;
    archers.Use(spawner);
    // Both services get the same economy save, and its kill reward is left unbought, so the
    // trackers' own 5 is all that is paid.
    archers.UseLevel(nullptr, f.economy);
    archers.Setup(content, 1);

    std::vector<Bowfolk::Unit*> enemies = f.service.GetUnits();
    // The army's size is noted before the archers are appended. That is what lets the check below
    // prove that the castle added at least one.
    const size_t warriors = enemies.size();
    for (Bowfolk::Archer* archer : archers.Bowfolk()) enemies.push_back(archer);
    ASSERT_GT(warriors, 0u);
    ASSERT_GT(enemies.size(), warriors) << "the castle's archers too";
    // The plain reward has to be read first, because doubling changes the tracker for good and the
    // second pass uses the same enemies.
    for (const bool doubled : {false, true}) {
        for (Bowfolk::Unit* enemy : enemies) {
            SCOPED_TRACE(enemy->gameObject().name());
            auto* tracker = enemy->gameObject().GetComponent<Bowfolk::UnitDeathTracker>();
            ASSERT_NE(tracker, nullptr);
            if (doubled) tracker->DoubleReward();
            EXPECT_EQ(tracker->RewardMoney(), doubled ? 10 : 5);
        }
    }
}

// Power g per warrior: two thirds health, the rest fight damage, each rounded ties to even,
// in 1 .. 2147483647; the totals are counted anew.
TEST(AIArmyService, PowerIsSharedIntoHealthAndFightDamageAndRecounted) {
    // Damage is what remains after health has been rounded, not a rounded third. For 3.75, two
    // thirds is 2.5, which goes to the even 2 and leaves 1.75, so damage is 2. For 5.25, 3.5 goes
    // to the even 4 and leaves 1.25, so damage is 1. For 0.75, 0.5 goes to 0 and is raised to the
    // minimum of 1. The last row is cut to the maximum on both sides; as a float that limit is
    // stored as 2147483648.
    const struct {
        float power;
        float health, damage;
    } cases[] = {
        {3.0f, 2, 1}, {0.75f, 1, 1}, {3.75f, 2, 2}, {5.25f, 4, 1}, {1e12f, 2147483647.0f, 2147483647.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.power);
        ArmyContentField f;
        f.service.Setup(f.Content("Contents/Army"), 1);
        // Read after Setup, which may report changes of its own. SetPower must add exactly one
        // report for the whole army, not one for each warrior.
        const int before = f.changes;
        f.service.SetPower(c.power);
        EXPECT_EQ(f.changes, before + 1);
        for (Bowfolk::Unit* unit : f.service.GetUnits()) {
            EXPECT_EQ(unit->Health(), c.health);
            // The maximum moves together with the current health, so a warrior given new power is
            // at full health.
            EXPECT_EQ(unit->MaxHealth(), c.health);
            EXPECT_EQ(static_cast<Warrior*>(unit)->FightDamage, c.damage);
        }
        EXPECT_EQ(f.service.MaxHealth(), 5.0f * c.health);
        EXPECT_EQ(f.service.CurrentHealth(), 5.0f * c.health);
    }
}

// Between recounts the health falls by what each hit reserved; the count falls by each death but
// never below 0, however many deaths are reported; the fall is reported, and after it a warrior
// joining a group (a summoner's) makes no recount.
TEST(AIArmyService, CountsFollowDamageAndDeathsNeverGoNegativeAndStopRecountingAfterTheFall) {
    ArmyContentField f;
    f.service.Setup(f.Content("Contents/Army"), 1);
    std::vector<Bowfolk::Unit*> units = f.service.GetUnits();
    units[0]->Damage(UnitTestSupport::Hit(4));
    // The hit of 4 comes off the army's 50 at once, without a step. Nobody died, so the count
    // below stays at 5.
    EXPECT_EQ(f.service.CurrentHealth(), 46.0f);
    EXPECT_EQ(f.service.CurrentUnitsCount(), 5);

    // Before the fall a joining warrior is counted.
    Warrior* early = f.MakeWarrior(1);
    // This newcomer is added to its group and also passed to SetupUnit. Its own death is counted
    // out later like that of the warriors built by Setup.
    f.service.BattleGroups()[0]->AddUnit(early, true);
    f.service.SetupUnit(early);
    EXPECT_EQ(f.service.CurrentUnitsCount(), 6);
    EXPECT_EQ(f.service.TotalUnitCount(), 6);
    // The list is a copy made before the newcomer joined, so it has to be added by hand for the
    // blows below to reach all six.
    units.push_back(early);

    // The loop stops one short of the end. Five of the six die, and the newcomer is left as the
    // last one standing.
    for (size_t i = 0; i + 1 < units.size(); ++i) units[i]->Damage(UnitTestSupport::Hit(1000));
    EXPECT_EQ(f.service.CurrentUnitsCount(), 1);
    EXPECT_EQ(f.falls, 0);
    units.back()->Damage(UnitTestSupport::Hit(1000));
    EXPECT_EQ(f.service.CurrentUnitsCount(), 0);
    // At least one report, not exactly one: a listener has to cope with being told of the fall
    // more than once.
    EXPECT_GE(f.falls, 1);
    EXPECT_FALSE(f.service.HasLivingUnits());

    // A death reported again stays at 0.
    units.back()->OnDeadInvoke();
    EXPECT_EQ(f.service.CurrentUnitsCount(), 0);

    // Both numbers are taken after the fall, so any recount caused by the next warrior would show
    // against them.
    const int changes = f.changes;
    const int total = f.service.TotalUnitCount();
    Warrior* late = f.MakeWarrior(1);
    // The group does take the warrior in, but the service neither reports a change nor raises its
    // totals, so a fallen army does not come back to life in the numbers.
    f.service.BattleGroups()[1]->AddUnit(late, true);
    EXPECT_EQ(f.changes, changes);
    EXPECT_EQ(f.service.TotalUnitCount(), total);
    EXPECT_EQ(f.service.CurrentUnitsCount(), 0);
}

TEST(AIArmyService, ItsWarriorsLetTheEnemysOwnVolleyThroughOnlyDuringTheEnemysTurn) {
    ArmyContentField f;
    f.service.Setup(f.Content("Contents/Army"), 1);
    // The enemy's turn comes first and its end second, which also proves that the capsules are
    // switched on again.
    for (bool turn : {true, false}) {
        SCOPED_TRACE(turn);
        f.service.SetupForTurn(turn);
        for (Bowfolk::Unit* unit : f.service.GetUnits()) {
            ASSERT_NE(unit->capsule(), nullptr);
            // With the capsule off, an arrow has nothing to hit on the warrior, so the enemy's own
            // shots pass through its front ranks.
            EXPECT_EQ(unit->capsule()->enabled(), !turn);
        }
    }
}

// Counters of 2, 1 and 0 become 1, 0 and 0: each loses one per tick, and a warrior that was never
// frozen does not go below zero.
TEST(AIArmyService, FreezeTickThawsEachWarriorOneTurnAtATime) {
    ArmyContentField f;
    f.service.Setup(f.Content("Contents/Army"), 1);
    std::vector<Bowfolk::Unit*> units = f.service.GetUnits();
    units[0]->SetFreezeMoves(2);
    units[1]->SetFreezeMoves(1);
    f.service.FreezeTick();
    EXPECT_EQ(units[0]->FreezeMoves(), 1);
    EXPECT_EQ(units[1]->FreezeMoves(), 0);
    EXPECT_EQ(units[2]->FreezeMoves(), 0);
}

// The army's turn is the armies controller's: one step of four of the way to its target point.
TEST(AIArmyService, TheArmysTurnMarchesOneStepTowardsThePlayer) {
    ArmyContentField f;
    f.service.Setup(f.Content("Contents/Army"), 1);
    f.service.SetupArmy();
    // Measured after registering and before the turn, so the difference is the march alone.
    const Engine::Bounds before = f.service.GetViewBounds();
    ASSERT_TRUE(f.Run(f.service.TakeTurn()));
    const Engine::Bounds after = f.service.GetViewBounds();
    // Without a player castle the target point is the origin: the front (its least x) covers a
    // quarter of its way there, each warrior within arriving distance of its new slot.
    EXPECT_NEAR(after.min().x, before.min().x * 0.75f, Warrior::kArriveDistance + 0.05f);
    // A step is used up by each turn. The next one would cover a third of what remains.
    EXPECT_EQ(f.controller->Info(1)->StepsQuantity, 3);
}

// The army goes for the player's archer units, heroes and god units: a hero built and a new set of
// god units each renew the targets registered with the armies controller.
TEST(AIArmyService, TheTargetsRenewWhenAHeroIsBuiltOrTheGodUnitsChange) {
    ArmyContentField f;
    HeroTestSupport::Install(f);
    auto heroes = std::make_shared<Bowfolk::PlayerHeroesService>();
    auto gods = std::make_shared<Bowfolk::GodUnitsService>();
    heroes->Use(&f.world, nullptr, std::make_shared<Bowfolk::PlayerGameplayData>(), nullptr);
    auto* player = f.world.CreateGameObject("Player")->AddComponent<Bowfolk::PlayerController>();
    player->UseHeroesAndGods(heroes, gods);
    player->Setup(nullptr);
    heroes->GenerateDynamicBuildingsPoints();
    // Replaces the wiring done by the field's constructor, which had no player, and has to happen
    // before Setup and SetupArmy so that the targets come from this one.
    f.service.Use(f.controller, player, nullptr);
    f.service.Setup(f.Content("Contents/Army"), 1);
    f.service.SetupArmy();
    // Looks the entry up afresh on each call, because a renewal may put a new list in its place. A
    // missing entry or list reads as no targets.
    const auto targets = [&] {
        std::vector<Bowfolk::Unit*> units;
        if (Bowfolk::Armies::ArmyInfo* info = f.controller->Info(1); info && info->EnemyCastleBowfolk)
            for (const auto& ref : *info->EnemyCastleBowfolk) units.push_back(ref.Get());
        return units;
    };
    EXPECT_TRUE(targets().empty());
    Bowfolk::DynamicConstruction* hero = heroes->BuildDynamicConstruction("Units/TestHero", false);
    ASSERT_NE(hero, nullptr);
    // Nothing is stepped and SetupArmy is not called again, so building the hero is by itself
    // enough to renew the list.
    EXPECT_EQ(targets(), std::vector<Bowfolk::Unit*>{hero});
    const std::vector<Bowfolk::Unit*> set = HeroTestSupport::MakeGods(f, 2);
    gods->SetUnits(set);
    EXPECT_EQ(targets(), (std::vector<Bowfolk::Unit*>{hero, set[0], set[1]})) << "heroes, then god units";
    // Only the first god unit dies. The hero and the second one must keep their places in the
    // list.
    set[0]->Damage(UnitTestSupport::Hit(1000.0f));
    EXPECT_EQ(targets(), (std::vector<Bowfolk::Unit*>{hero, set[1]}))
        << "the dead leave with the god units' change";
    // The player lives in the field's world, which outlasts these local services. Dropping its
    // references here keeps it from holding on to them until the world itself goes.
    player->UseHeroesAndGods(nullptr, nullptr);
}

}  // namespace
