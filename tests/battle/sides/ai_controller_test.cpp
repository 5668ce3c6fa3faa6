#include "battle/sides/ai_controller.h"

#include <gtest/gtest.h>

#include <limits>

#include "battle/scene/castle.h"
#include "battle/scene/level_content.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "tests/battle/level/level_fixture.h"

namespace {

using BattleTestSupport::LevelWorld;

TEST(AIController, TheFirstLevelFightsTheTutorialCastleAndLaterOnesTheirPacksEntry) {
    const struct {
        int level;
        const char* castle;
    } cases[] = {{0, "Tutorial"}, {1, "P0_Enemy1"}, {4, "P1_Enemy1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        LevelWorld w;
        w.OpenBattle(c.level);
        ASSERT_TRUE(w.RunUntilReady());
        EXPECT_EQ(w.ai->CurrentCastleId(), c.castle);
        ASSERT_NE(w.ai->Content(), nullptr);
        EXPECT_EQ(w.ai->Content()->transform().parent(), &w.ai->transform());
        EXPECT_EQ(w.ai->SideTeam(), 1);
        EXPECT_TRUE(w.ai->HasEnemyCastle());
        // The camera frames the enemy's castle from its castle point.
        const Engine::Vector3 castle = w.ai->Content()->Castle()->transform().position();
        EXPECT_EQ(w.ai->GetActiveFeaturesViewCenterPoint(), castle + Engine::Vector3(0.0f, 10.0f, 0.0f));
        EXPECT_EQ(w.ai->GetActiveFeaturesViewBounds().size(), Engine::Vector3(4.0f, 6.0f, 4.0f));
    }
}

TEST(AIController, AnEnemyCastleThatDoesNotLoadLeavesTheSideWithoutOneAndTheLevelGoesOn) {
    LevelWorld w(2, 3, {"P0_Enemy1"});
    Engine::LogCapture log;
    w.OpenBattle(1);
    ASSERT_TRUE(w.RunUntilReady());
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error,
                     "[AIController] The enemy castle 'P0_Enemy1' of pack 0, level 1 did not load; the "
                     "enemy side has no castle"));
    EXPECT_EQ(w.ai->Content(), nullptr);
    EXPECT_FALSE(w.ai->HasEnemyCastle());
    EXPECT_EQ(w.ai->GetActiveFeaturesViewCenterPoint(), Engine::Vector3::zero());
    EXPECT_EQ(w.ai->GetProgress(), 0.0f);
}

}  // namespace

namespace {

// The enemy stands further off as levels advance: the middle of its range at level 10, the far
// end from level 20 on; always on a piece overlapping centre ± enemyCastleRandX (75 .. 115, 10).
TEST(AIController, TheEnemyCastleMovesFromItsRangesNearEndToItsFarEndOverTwentyLevels) {
    const struct {
        int level;
        float centre;
    } cases[] = {{1, 77.0f}, {10, 95.0f}, {20, 115.0f}, {29, 115.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        LevelWorld w(3, 10);
        w.OpenBattle(c.level);
        ASSERT_TRUE(w.RunUntilReady());
        ASSERT_NE(w.ai->Content(), nullptr);
        ASSERT_NE(w.ai->currentSegment(), nullptr);
        const float x = w.ai->Content()->transform().position().x;
        // A piece overlapping the range has its middle at most half a piece (6) beyond it.
        EXPECT_GE(x, c.centre - 10.0f - 6.0f);
        EXPECT_LE(x, c.centre + 10.0f + 6.0f);
        EXPECT_EQ(x, w.ai->currentSegment()->transform().position().x);
    }
}

}  // namespace

namespace {

// The share of the enemy's health gone: never NaN or outside 0 .. 1, even with no health at all.
TEST(AIController, ProgressIsTheShareOfHealthGoneAndZeroWithoutHealthToTake) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float health, maxHealth, progress;
    } cases[] = {{100.0f, 100.0f, 0.0f}, {25.0f, 100.0f, 0.75f}, {0.0f, 100.0f, 1.0f}, {-20.0f, 100.0f, 1.0f},
                 {150.0f, 100.0f, 0.0f}, {0.0f, 0.0f, 0.0f},     {5.0f, 0.0f, 0.0f},   {5.0f, -3.0f, 0.0f},
                 {nan, 100.0f, 0.0f},    {50.0f, nan, 0.0f},     {50.0f, inf, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.health << " of " << c.maxHealth);
        EXPECT_EQ(Bowfolk::AIController::ProgressOf(c.health, c.maxHealth), c.progress);
    }
}

}  // namespace

#include "battle/armies/battle_armies_controller.h"
#include "battle/scene/castle_unit_spawner.h"
#include "battle/sides/ai_army_service.h"
#include "battle/sides/ai_bowfolk_service.h"
#include "battle/units/warrior.h"
#include "engine/di/binder.h"
#include "framework/boot/world_template_instantiator.h"
#include "tests/battle/scene/castle_test_support.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Engine::Vector3;

// The level world with the enemy's army and archer services and the armies controller, and two
// enemy contents: level 1 an army of three warriors and no castle, level 2 a two-wave level whose
// army of two comes before a castle with archers, level 3 a castle and an army of three at once.
struct ArmyLevelWorld : BattleTestSupport::LevelWorld {
    ArmyLevelWorld() {
        assets.Write("Units/TestSettings.json", R"({"health": 10, "damage": 3, "damagePerLevel": 0,
            "groundLayer": 1, "TargetsOnCastle": 1, "ragdollBlendTime": 0.1})");
        assets.Write("Units/WarriorFigure.json", UnitTestSupport::FigureTemplate("Warrior"));
        assets.Write("Units/ArcherFigure.json", UnitTestSupport::FigureTemplate("Archer"));
        assets.Write("Units/EnemyWarrior.json",
                     R"({"prefab": "Units/WarriorFigure", "size": {"x": 1, "y": 1}})");
        assets.Write("Units/EnemyArcher.json",
                     R"({"prefab": "Units/ArcherFigure", "size": {"x": 1, "y": 1}})");
        assets.Write("P0_Enemy1.json", Content("P0_Enemy1", 3, Kind::ArmyOnly));
        assets.Write("P0_Enemy2.json", Content("P0_Enemy2", 2, Kind::TwoWaves));
        assets.Write("P1_Enemy0.json", Content("P1_Enemy0", 3, Kind::CastleAndArmy));
        Engine::GameObject* spawner = world.CreateGameObject("Spawner");
        project.Bind<Bowfolk::CastleUnitSpawner>().FromInstance(
            *spawner->AddComponent<Bowfolk::CastleUnitSpawner>());
        // Warriors and archers are made through the scene's container.
        project.Bind<Engine::ITemplateInstantiator>().FromInstance(
            std::make_shared<Bowfolk::WorldTemplateInstantiator>(world));
        project.Bind<Bowfolk::AIBowfolkService>().AsSingle();
        project.Bind<Bowfolk::AIArmyService>().AsSingle();
        project.Bind<Bowfolk::Armies::BattleArmiesController>().AsSingle();
    }

    enum class Kind { ArmyOnly, CastleAndArmy, TwoWaves };
    static std::string Content(const std::string& name, int warriors, Kind kind) {
        const std::string groups =
            R"({"name": "Groups", "components": [{"type": "BattleGroupsConfig", "fields": {
            "SpawnAngle": -90, "Speed": 6, "StepsQuantity": 4, "groupsInfo": [
            {"PositionMarker": "Groups/A", "UnitsCount": )" +
            std::to_string(warriors) +
            R"(, "Archetype": "Units/EnemyWarrior",
             "Format": {"ColumnQuantity": 2, "StepBetweenUnits": 1.5, "StepBetweenColumns": 1.5}}]}}],
            "children": [{"name": "A", "transform": {"position": {"x": -6, "y": 0, "z": 0}}}]})";
        if (kind == Kind::ArmyOnly)
            return R"({"name": ")" + name + R"(", "components": [{"type": "LevelContent",
                "fields": {"groupsConfig": "Groups"}}], "children": [)" +
                   groups + "]}";
        const std::string castle = CastleTestSupport::CastleTemplate(
            "{}", {CastleTestSupport::Module(
                      "Keep", {0, 0, 0}, {4, 2, 2},
                      {CastleTestSupport::Zone("Rampart", {0, 2, 0}, {3, 1, 1}, "Units/EnemyArcher")})});
        return R"({"name": ")" + name + R"(", "components": [{"type": "LevelContent", "fields": {
            "castle": "Castle", "groupsConfig": "Groups", "isSubLevel": )" +
               std::string(kind == Kind::TwoWaves ? "true" : "false") + R"(, "waitCameraTime": 0.5,
            "waitEffectTime": 1}}], "children": [)" +
               castle + "," + groups + "]}";
    }

    // Opens the level, lets the army's service reach the scene's player, and runs to the player's
    // first turn (a fast restart skips the menu).
    bool OpenToFirstTurn(int currentLevel) {
        stages->SetFastRestart(true);
        OpenBattle(currentLevel);
        army = project.Resolve<Bowfolk::AIArmyService>();
        army->Use(project.Resolve<Bowfolk::Armies::BattleArmiesController>(), player.Get(), scene);
        return RunUntilReady() && world.RunUntil([&] { return level->TurnTeam() == 0; }, 600);
    }

    // Runs the enemy's turn to its end (the level hands the turn back to the player).
    bool EnemyTurn(const std::function<void()>& duringMarch = {}) {
        player->EndTurn();
        if (duringMarch) {
            if (!world.RunUntil([&] { return Marching(); }, 600)) return false;
            duringMarch();
        }
        return world.RunUntil([&] { return level->TurnTeam() == 0 || level->gameEnded(); }, 3000);
    }

    bool Marching() const {
        for (Bowfolk::Unit* unit : army->GetUnits())
            if (static_cast<Bowfolk::Warrior*>(unit)->IsMoving) return true;
        return false;
    }

    void KillArmy() {
        for (Bowfolk::Unit* unit : army->GetUnits()) unit->Damage(UnitTestSupport::Hit(1e6f));
    }

    std::shared_ptr<Bowfolk::AIArmyService> army;
};

// The enemy's army is counted, framed and marches a quarter of its way in the enemy's turn (after
// the castle's volley when there is one); once it falls an enemy without archers has lost, and a
// second report of the fall changes nothing.
TEST(AIController, TheEnemysArmyMarchesInItsTurnAndItsFallEndsAnEnemyWithoutArchers) {
    const struct {
        int level;
        bool castle;
    } cases[] = {{1, false}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ArmyLevelWorld w;
        ASSERT_TRUE(w.OpenToFirstTurn(c.level));
        ASSERT_EQ(w.ai->armyService(), w.army.get());
        EXPECT_EQ(w.ai->HasEnemyCastle(), c.castle);
        const int archers = static_cast<int>(w.ai->GetArcherUnits().size());
        EXPECT_EQ(archers > 0, c.castle);
        EXPECT_EQ(w.ai->CurrentUnitCount(), 3 + archers);
        EXPECT_EQ(w.ai->TotalUnitCount(), 3 + archers);
        EXPECT_EQ(w.ai->MaxHealth(),
                  w.army->MaxHealth() + w.project.Resolve<Bowfolk::AIBowfolkService>()->MaxHealth());
        EXPECT_EQ(w.ai->GetUnits().size(), static_cast<size_t>(3 + archers));
        const Vector3 army = w.army->GetViewCenterPoint();
        const Vector3 castle = w.ai->GetCastleViewCenterPoint();
        EXPECT_EQ(w.ai->GetArmyViewCenterPoint(), army);
        EXPECT_EQ(w.ai->GetActiveFeaturesViewCenterPoint(), c.castle ? (castle + army) * 0.5f : army);
        EXPECT_EQ(w.ai->GetFurthestFeaturesViewCenterPoint(), c.castle && castle.x > army.x ? castle : army);
        if (!c.castle) {
            EXPECT_EQ(w.ai->LevelBounds(), w.army->GetViewBounds());
        }
        // Registered at level start, marching on the player's castle.
        Bowfolk::Armies::ArmyInfo* info =
            w.project.Resolve<Bowfolk::Armies::BattleArmiesController>()->Info(1);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->TargetPoint.x, w.player->CastleBounds().max().x + 2.0f);

        const float front = w.army->GetViewBounds().min().x;
        const float way = front - info->TargetPoint.x;
        ASSERT_TRUE(w.EnemyTurn());
        EXPECT_NEAR(w.army->GetViewBounds().min().x, front - way / 4.0f,
                    Bowfolk::Warrior::kArriveDistance + 0.05f);
        EXPECT_EQ(w.level->state(), Bowfolk::Signals::LevelState::InProgress);

        w.KillArmy();
        EXPECT_EQ(w.ai->CurrentUnitCount(), archers);
        const auto state =
            c.castle ? Bowfolk::Signals::LevelState::InProgress : Bowfolk::Signals::LevelState::Win;
        EXPECT_EQ(w.level->state(), state);
        w.ai->CheckEndGame();
        EXPECT_EQ(w.level->state(), state);
    }
}

// A two-wave level: the health bar counts only the army while the castle hides; when the army
// falls in its own march the castle comes up, and its volley begins in the same enemy turn,
// which ends only after it.
TEST(AIController, ATwoWaveLevelsCastleComesUpWhenItsArmyFallsAndActsInTheSameEnemyTurn) {
    ArmyLevelWorld w;
    ASSERT_TRUE(w.OpenToFirstTurn(2));
    ASSERT_TRUE(w.ai->bowfolkIsHide());
    ASSERT_NE(w.ai->Content()->Castle(), nullptr);
    EXPECT_FALSE(w.ai->Content()->Castle()->gameObject().activeSelf());
    const int archers = static_cast<int>(w.ai->GetArcherUnits().size());
    ASSERT_GE(archers, 1);
    EXPECT_EQ(w.ai->CurrentUnitCount(), 2) << "the army's two; the hidden archers count for nothing";
    EXPECT_EQ(w.ai->TotalUnitCount(), 2);
    EXPECT_EQ(w.ai->GetActiveFeaturesViewCenterPoint(), w.army->GetViewCenterPoint());

    std::vector<std::string> order;
    Engine::Connection turn = w.ai->OnTurn.Subscribe([&] { order.push_back("OnTurn"); });
    Engine::Connection begin = w.ai->OnTurnBegin.Subscribe([&] { order.push_back("OnTurnBegin"); });
    Engine::Connection end = w.ai->OnTurnEnd.Subscribe([&] { order.push_back("OnTurnEnd"); });
    Engine::Connection wave = w.ai->OnStartSecondWave.Subscribe([&] {
        order.push_back("OnStartSecondWave");
        EXPECT_FALSE(w.ai->turnOnPause());
        EXPECT_TRUE(w.ai->Content()->Castle()->gameObject().activeSelf());
    });
    ASSERT_TRUE(w.EnemyTurn([&] { w.KillArmy(); }));
    // The turn starts again for the castle at once, and its volley waits for the reveal.
    EXPECT_EQ(order, (std::vector<std::string>{"OnTurn", "OnTurn", "OnTurnBegin", "OnStartSecondWave",
                                               "OnTurnEnd"}));
    EXPECT_EQ(w.level->state(), Bowfolk::Signals::LevelState::InProgress);
    EXPECT_FALSE(w.ai->bowfolkIsHide());
    // The fallen army's share leaves the totals; the castle's comes in.
    EXPECT_EQ(w.ai->CurrentUnitCount(), archers);
    EXPECT_EQ(w.ai->TotalUnitCount(), archers);
    EXPECT_EQ(w.ai->MaxHealth(), w.project.Resolve<Bowfolk::AIBowfolkService>()->MaxHealth());
    for (Bowfolk::Unit* archer : w.ai->GetArcherUnits()) EXPECT_TRUE(archer->gameObject().activeSelf());
}

}  // namespace
