#include "battle/sides/player_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/armies/battle_armies_controller.h"
#include "battle/scene/castle.h"
#include "battle/scene/castle_unit_spawner.h"
#include "battle/scene/level_content.h"
#include "battle/sides/god_units_service.h"
#include "battle/sides/player_army_service.h"
#include "battle/sides/player_bowfolk_service.h"
#include "battle/sides/player_gameplay_data.h"
#include "battle/sides/player_heroes_service.h"
#include "battle/sides/player_shoot_service.h"
#include "battle/sides/power_data.h"
#include "battle/sides/shoot_trajectory.h"
#include "battle/units/projectiles/barrage.h"
#include "battle/units/projectiles/barrage_controller.h"
#include "battle/units/projectiles/trajectory.h"
#include "battle/units/shadow_shooter.h"
#include "battle/units/unit.h"
#include "battle/units/unit_data_library.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/capsule_collider.h"
#include "framework/services/coroutine_provider.h"
#include "tests/battle/level/level_fixture.h"
#include "tests/battle/scene/castle_test_support.h"
#include "tests/battle/sides/hero_test_support.h"
#include "tests/battle/sides/player_side_field.h"

namespace {

using BattleTestSupport::LevelWorld;

// A side with neither shooters nor army: its turn raises OnTurn and stays open.
TEST(SideTurns, ASideWithNothingToActWithRaisesOnTurnAndLeavesItsTurnOpen) {
    LevelWorld w;
    w.OpenBattle(1);
    ASSERT_TRUE(w.RunUntilReady());
    for (Bowfolk::SideController* side : std::vector<Bowfolk::SideController*>{w.player.Get(), w.ai.Get()}) {
        SCOPED_TRACE(side->TypeName());
        std::vector<std::string> raised;
        Engine::Connection turn = side->OnTurn.Subscribe([&] { raised.push_back("OnTurn"); });
        Engine::Connection begin = side->OnTurnBegin.Subscribe([&] { raised.push_back("OnTurnBegin"); });
        Engine::Connection end = side->OnTurnEnd.Subscribe(
            [&] { raised.push_back(side->TurnInProgress() ? "OnTurnEnd in turn" : "OnTurnEnd"); });
        side->StartTurn();
        EXPECT_TRUE(side->TurnInProgress());
        w.world.Step(120);
        EXPECT_EQ(raised, (std::vector<std::string>{"OnTurn"}));
        side->EndTurn();
        EXPECT_EQ(raised, (std::vector<std::string>{"OnTurn", "OnTurnEnd"}));
    }
}

TEST(PlayerController, TheCastlePointIsTenAboveTheCastleAndCleanUpEmptiesTheUnitParents) {
    LevelWorld w;
    w.OpenBattle(1);
    ASSERT_TRUE(w.RunUntilReady());
    ASSERT_NE(w.player->Castle(), nullptr);
    EXPECT_EQ(w.player->CastlePoint(),
              w.player->Castle()->transform().position() + Engine::Vector3(0.0f, 10.0f, 0.0f));
    EXPECT_EQ(w.player->CastleBounds().size(), Engine::Vector3(4.0f, 6.0f, 4.0f));

    std::vector<Engine::Ref<Engine::GameObject>> left;
    for (Engine::GameObject* parent : {w.player->PlayerUnitsParent(), w.player->HeroesUnitsParent(),
                                       w.player->ArmyUnitsParent(), w.player->GodUnitsParent()}) {
        ASSERT_NE(parent, nullptr);
        for (int i = 0; i < 2; ++i) left.emplace_back(w.world.CreateGameObject("Unit", &parent->transform()));
    }
    w.player->CleanupUnits();
    w.world.Step(1);
    for (const auto& unit : left) EXPECT_EQ(unit.Get(), nullptr);
}

// The player's side with two archers on a one-zone castle of three slots, its archer and shoot services and
// the aim, outside a level.
struct SideField : SideTestSupport::PlayerSideField {
    SideField() : PlayerSideField(2, 6.0f, 4.5f) {
        turnBegins = player->OnTurnBegin.Subscribe([this] { ++begun; });
        turnEnds = player->OnTurnEnd.Subscribe([this] { ++ended; });
        loses = player->OnLose.Subscribe([this] { ++lost; });
        allDead = player->OnAllBowfolkDie.Subscribe([this] { allDeadAt.push_back(lost); });
    }
    int begun = 0, ended = 0, lost = 0;
    // The losses counted when each OnAllBowfolkDie was raised.
    std::vector<int> allDeadAt;
    Engine::Connection turnBegins, turnEnds, loses, allDead;
};

// Frozen archers thaw at the start of the player's turns: a player left with only frozen
// archers passes those turns instead of hanging, and shoots again once they thaw.
TEST(PlayerController, FrozenArchersThawAtTheStartOfTurnsAndATurnWithoutShootersPasses) {
    SideField field;
    std::vector<Bowfolk::Unit*> units = field.bowfolk->Bowfolk();
    ASSERT_EQ(units.size(), 2u);
    for (Bowfolk::Unit* unit : units) unit->SetFreezeMoves(2);

    field.player->StartTurn();
    EXPECT_EQ(units[0]->FreezeMoves(), 1) << "one tick per turn, before the shooters are gathered";
    EXPECT_TRUE(field.player->Shooters().empty());
    EXPECT_EQ(field.begun, 0);
    EXPECT_TRUE(field.player->TurnInProgress());
    field.world.Step(2);
    EXPECT_EQ(field.ended, 1) << "nobody can shoot or march, but the player has not lost: the turn passes";
    EXPECT_EQ(field.lost, 0);

    field.player->StartTurn();
    EXPECT_EQ(units[0]->FreezeMoves(), 0);
    EXPECT_EQ(field.player->Shooters().size(), 2u);
    EXPECT_EQ(field.begun, 1);
    EXPECT_TRUE(field.shoot->TurnActive);
    field.world.Step(30);
    EXPECT_EQ(field.ended, 1) << "the turn waits for the volley";
}

TEST(PlayerController, TheAimsEventsAreRelayedOnlyDuringTheTurnAndTheShotIsReported) {
    SideField field;
    int starts = 0;
    std::vector<Bowfolk::ShotData> shots;
    auto start = field.player->OnStartAim.Subscribe([&] { ++starts; });
    auto end = field.player->EndAim.Subscribe([&](const Bowfolk::ShotData& shot) { shots.push_back(shot); });
    field.player->StartTurn();
    field.aim->OnBeginDrag(Engine::Vector2(540, 960));
    field.aim->OnDrag(Engine::Vector2(840, 1260));
    ASSERT_TRUE(field.aim->OnEndDrag(Engine::Vector2(840, 1260)).has_value());
    EXPECT_EQ(starts, 1);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0].Angle, 45.0f, 0.01f);
    field.player->EndTurn();
    field.aim->OnBeginDrag(Engine::Vector2(540, 960));
    EXPECT_EQ(starts, 1) << "no relay outside the turn";
}

// The last shot's ghost line is the player's guide in the next turn of theirs, and only there: it
// leaves the screen when the turn ends (the enemy's turn shows none) and when the battle ends,
// even inside the player's turn (a won volley), so no result screen shows it.
TEST(PlayerController, TheLastShotsLineShowsInThePlayersTurnsOnlyAndLeavesWithTheTurnAndTheBattle) {
    SideField field;
    auto* aimLine = field.world.CreateGameObject("AimLine")->AddComponent<Bowfolk::Trajectory>();
    auto* ghostLine = field.world.CreateGameObject("GhostLine")->AddComponent<Bowfolk::Trajectory>();
    field.aim->SetLines(aimLine, ghostLine, nullptr, nullptr, nullptr);
    field.aim->SetupController();
    auto shown = [](const Bowfolk::Trajectory* line) { return line->gameObject().activeSelf(); };

    field.player->StartTurn();
    EXPECT_TRUE(shown(ghostLine));
    field.aim->OnBeginDrag(Engine::Vector2(540, 960));
    field.aim->OnDrag(Engine::Vector2(840, 1260));
    EXPECT_TRUE(shown(aimLine)) << "the aim shows while dragging";
    ASSERT_TRUE(field.aim->OnEndDrag(Engine::Vector2(840, 1260)).has_value());
    EXPECT_FALSE(shown(aimLine));
    EXPECT_TRUE(shown(ghostLine)) << "the shot's line stays while its volley flies";
    ASSERT_TRUE(ghostLine->Path().has_value());

    field.player->EndTurn();
    EXPECT_FALSE(shown(ghostLine)) << "the enemy's turn shows no line of the player's";
    EXPECT_FALSE(shown(aimLine));

    field.player->StartTurn();
    EXPECT_TRUE(shown(ghostLine)) << "the next turn shows the last shot again";
    EXPECT_NEAR(ghostLine->Path()->Angle(), 45.0f, 0.01f);

    field.player->EndGame();
    EXPECT_FALSE(shown(ghostLine)) << "the battle is over inside the turn";
}

TEST(PlayerController, TheLastArchersDeathLosesOneFrameLater) {
    SideField field;
    for (Bowfolk::Unit* unit : field.bowfolk->Bowfolk()) unit->Damage(UnitTestSupport::Hit(1000));
    EXPECT_EQ(field.lost, 0) << "the test waits a frame";
    EXPECT_EQ(field.allDeadAt, std::vector<int>{0}) << "the side announces the archers' end at once";
    field.world.Step(2);
    EXPECT_GE(field.lost, 1);
    EXPECT_EQ(field.player->CurrentUnitCount(), 0);
    // A beaten side's turn stays open: the level has ended the game.
    field.player->StartTurn();
    field.world.Step(5);
    EXPECT_EQ(field.ended, 0);
}

// The player's power is what the archers' power sums to, recounted into the battle's power data
// (the enemy's balance reads it); health is reset to the maximum.
TEST(PlayerController, UpdateStatsSumsTheUnitsPowerIntoThePowerData) {
    SideField field;
    const std::vector<Bowfolk::Unit*> units = field.bowfolk->Bowfolk();
    ASSERT_EQ(units.size(), 2u);
    const float each = units[0]->GetPower();
    EXPECT_GT(each, 0.0f);
    EXPECT_EQ(field.power->PlayerPower, 0.0f) << "nothing summed before the first recount";
    field.player->UpdateStats();
    EXPECT_FLOAT_EQ(field.power->PlayerPower, units[0]->GetPower() + units[1]->GetPower());
    EXPECT_FLOAT_EQ(field.player->Power(), field.power->PlayerPower);
    EXPECT_FLOAT_EQ(field.player->Health(), field.player->MaxHealth());
    // A gear level raises health and with it the power.
    field.player->SetUnitsGearLevel(3);
    EXPECT_GT(field.power->PlayerPower, 2.0f * each);
    EXPECT_FLOAT_EQ(field.power->PlayerPower, units[0]->GetPower() + units[1]->GetPower());
}

// An archer added while the player aims takes an arrow once its pop-in ends (a new aiming volley
// with it); one added after the volley was fired waits for the next turn.
TEST(PlayerController, AnArcherAddedWhileAimingJoinsTheAimingVolleyOnlyBeforeTheShot) {
    for (bool shotFirst : {false, true}) {
        SCOPED_TRACE(shotFirst ? "added after the shot" : "added while aiming");
        SideField field;
        field.player->StartTurn();
        ASSERT_NE(field.shoot->CurrentBarrage(), nullptr);
        EXPECT_EQ(field.shoot->CurrentBarrage()->shooters().size(), 2u);
        if (shotFirst) {
            field.aim->OnBeginDrag(Engine::Vector2(540, 960));
            field.aim->OnDrag(Engine::Vector2(840, 1260));
            field.shoot->OnEndDrag(Engine::Vector2(840, 1260));
            ASSERT_TRUE(field.shoot->Shooted);
        }
        const Bowfolk::Barrage* before = field.shoot->CurrentBarrage();
        Bowfolk::Unit* added = field.bowfolk->AddArcher(field.archer.get());
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(field.bowfolk->GetAbstractUnitsCount(), 3);
        EXPECT_EQ(field.bowfolk->TotalUnitCount(), 3);
        field.world.Step(1);
        const auto frames = [&](float seconds) {
            return static_cast<int>(std::ceil(seconds / field.world.time().deltaTime()));
        };
        field.world.Step(frames(0.3f));
        EXPECT_EQ(field.shoot->CurrentBarrage(), before) << "the pop-in has not ended yet";
        field.world.Step(frames(0.4f));
        EXPECT_EQ(added->transform().localScale(), Engine::Vector3::one());
        if (shotFirst) {
            EXPECT_EQ(field.shoot->CurrentBarrage(), before);
        } else {
            ASSERT_NE(field.shoot->CurrentBarrage(), before);
            EXPECT_EQ(field.shoot->CurrentBarrage()->shooters().size(), 3u);
        }
    }
}

// The side of SideField with an army of three warriors in front of it, marched by an armies
// controller on a routine host.
struct ArmySideField : SideField {
    ArmySideField() {
        dir.Write("Units/WarriorFigure.json", UnitTestSupport::FigureTemplate("Warrior"));
        dir.Write("Units/Swordsman.json", R"({"prefab": "Units/WarriorFigure"})");
        host = world.CreateGameObject("Routines")->AddComponent<Thornvale::Utils::CoroutineProvider>();
        auto provider = std::shared_ptr<Thornvale::Utils::ICoroutineProvider>(std::shared_ptr<void>(), host);
        armies->Use(nullptr, provider, nullptr, nullptr);
        Bowfolk::PlayerArmyService::Services services;
        services.world = &world;
        services.armiesController = armies;
        services.coroutineProvider = provider;
        army->Use(services);
        player->UseArmy(army);
        player->Setup(nullptr);
        BattleGroupSpawnInfo info;
        info.Archetype = world.GetOrCreateSystem<Bowfolk::UnitDataLibrary>().Archetype("Units/Swordsman");
        info.count = 3;
        army->ArmyInfo = {info};
        army->CreateArmy();
        player->StartLevel();
    }
    // The services go before the world and its routine host do.
    ~ArmySideField() { player->UseArmy(nullptr); }
    Thornvale::Utils::CoroutineProvider* host = nullptr;
    std::shared_ptr<Bowfolk::Armies::BattleArmiesController> armies =
        std::make_shared<Bowfolk::Armies::BattleArmiesController>();
    std::shared_ptr<Bowfolk::PlayerArmyService> army = std::make_shared<Bowfolk::PlayerArmyService>();
};

// Doubled archers bring their shadow shooters into the volley, after every archer; the next turn's
// start ends the doubling.
TEST(PlayerController, DoubledArchersShadowShootersJoinTheVolleyUntilTheNextTurn) {
    SideField field;
    std::vector<Bowfolk::Unit*> units = field.bowfolk->Bowfolk();
    ASSERT_EQ(units.size(), 2u);
    auto* doubled = dynamic_cast<Bowfolk::Archer*>(units[1]);
    ASSERT_NE(doubled, nullptr);
    doubled->EnableDoubleArrows();
    const std::vector<Bowfolk::IBarrageShooter*> shooters = field.player->CollectShooters();
    ASSERT_EQ(shooters.size(), 3u);
    EXPECT_EQ(shooters[2], doubled->ShadowShooter().get());
    EXPECT_EQ(shooters[0], static_cast<Bowfolk::IBarrageShooter*>(dynamic_cast<Bowfolk::Archer*>(units[0])));

    field.player->StartTurn();
    EXPECT_FALSE(doubled->ArrowsDoubled());
    EXPECT_EQ(field.player->Shooters().size(), 2u);
}

// With no archer able to shoot, the army marches alone: no aiming turn begins, and the turn ends
// when the march does.
TEST(PlayerController, WithoutShootersTheArmyMarchesAloneAndTheTurnEndsWithIt) {
    ArmySideField field;
    ASSERT_EQ(field.army->UnitCount(), 3);
    ASSERT_NE(field.armies->Info(0), nullptr) << "registered when the level starts";
    for (Bowfolk::Unit* unit : field.bowfolk->Bowfolk()) unit->SetFreezeMoves(3);
    const Engine::Vector3 before = field.army->GetCenterOfLivingUnits();
    field.player->StartTurn();
    EXPECT_TRUE(field.shoot->Shooted) << "no volley can be dragged";
    EXPECT_TRUE(field.player->TurnInProgress());
    field.world.Step(1);
    EXPECT_EQ(field.ended, 0) << "the march takes its time";
    ASSERT_TRUE(field.world.RunUntil([&] { return field.ended > 0; }, 900));
    EXPECT_EQ(field.begun, 0);
    EXPECT_EQ(field.ended, 1);
    EXPECT_FALSE(field.player->TurnInProgress());
    EXPECT_GT(Engine::Vector3::Distance(field.army->GetCenterOfLivingUnits(), before), 0.5f);
}

// The army counts with the archers: its health joins the side's, the side stands while either is
// left, and the centre falls back to the army once the archers are gone.
TEST(PlayerController, TheArmyCountsWithTheArchersUntilItsLastWarriorFalls) {
    ArmySideField field;
    EXPECT_EQ(field.player->CurrentUnitCount(), 5);
    field.player->UpdateStats();
    const float full = field.player->MaxHealth();
    EXPECT_FLOAT_EQ(full, field.bowfolk->MaxHealth() + 30.0f);
    EXPECT_EQ(field.player->TotalUnitCount(), 5);
    EXPECT_FLOAT_EQ(field.player->Power(), field.bowfolk->Power() + field.army->Power());
    const Engine::Vector3 archers = field.bowfolk->GetCenterOfLivingUnits();
    EXPECT_EQ(field.player->GetCenterOfLivingUnits(), archers) << "the army never joins the mean";

    std::vector<Bowfolk::Unit*> warriors = field.army->ArmyUnits();
    warriors[0]->Damage(UnitTestSupport::Hit(4.0f));
    EXPECT_FLOAT_EQ(field.player->Health(), full - 4.0f);

    for (Bowfolk::Unit* unit : field.bowfolk->Bowfolk()) unit->Damage(UnitTestSupport::Hit(1000));
    field.world.Step(2);
    EXPECT_EQ(field.lost, 0) << "the army still stands";
    EXPECT_EQ(field.player->GetCenterOfLivingUnits(), field.army->GetCenterOfLivingUnits());

    for (Bowfolk::Unit* unit : warriors) unit->Damage(UnitTestSupport::Hit(1000));
    EXPECT_EQ(field.lost, 0) << "the test waits a frame";
    field.world.Step(2);
    EXPECT_GE(field.lost, 1);
    EXPECT_EQ(field.player->CurrentUnitCount(), 0);
    EXPECT_EQ(field.player->GetCenterOfLivingUnits(), Engine::Vector3::zero());
}

// The side of SideField with a test hero on its first construction point and two shooting god
// units, and a volley controller that flies the fired volley.
struct HeroSideField : SideField {
    HeroSideField() {
        HeroTestSupport::Install(*this);
        controller->Use(world, nullptr, nullptr, nullptr);
        host = world.CreateGameObject("Routines")->AddComponent<Thornvale::Utils::CoroutineProvider>();
        shoot->Use(world, controller,
                   std::shared_ptr<Thornvale::Utils::ICoroutineProvider>(std::shared_ptr<void>(), host),
                   std::make_shared<Bowfolk::PlayerGameplayData>(), nullptr);
        heroes->Use(&world, nullptr, std::make_shared<Bowfolk::PlayerGameplayData>(), nullptr);
        player->UseHeroesAndGods(heroes, gods);
        player->Setup(nullptr);
        bowfolk->Setup(castle, aim, nullptr);
        heroes->GenerateDynamicBuildingsPoints();
        hero = dynamic_cast<HeroTestSupport::TestHero*>(
            heroes->BuildDynamicConstruction("Units/TestHero", false));
        if (hero) hero->gameObject().SetName("Hero");
        godUnits = HeroTestSupport::MakeGods(*this, 2);
        gods->SetUnits(godUnits);
    }
    ~HeroSideField() { player->UseHeroesAndGods(nullptr, nullptr); }
    std::shared_ptr<Bowfolk::BarrageController> controller = std::make_shared<Bowfolk::BarrageController>();
    Thornvale::Utils::CoroutineProvider* host = nullptr;
    std::shared_ptr<Bowfolk::PlayerHeroesService> heroes = std::make_shared<Bowfolk::PlayerHeroesService>();
    std::shared_ptr<Bowfolk::GodUnitsService> gods = std::make_shared<Bowfolk::GodUnitsService>();
    HeroTestSupport::TestHero* hero = nullptr;
    std::vector<Bowfolk::Unit*> godUnits;
};

// The volley's shooters are the archers, the heroes, the shadow shooters and the shooting god
// units; the heroes loose first, and every group counts in the totals, power and centre.
TEST(PlayerController, HeroesAndGodUnitsShootInTheVolleyHeroesFirstAndCountInTheTotals) {
    HeroSideField field;
    ASSERT_NE(field.hero, nullptr);
    ASSERT_EQ(field.godUnits.size(), 2u);
    const std::vector<Bowfolk::Unit*> archers = field.bowfolk->Bowfolk();
    ASSERT_EQ(archers.size(), 2u);

    const auto as = [](Bowfolk::Unit* unit) { return dynamic_cast<Bowfolk::IBarrageShooter*>(unit); };
    EXPECT_EQ(field.player->CollectShooters(),
              (std::vector<Bowfolk::IBarrageShooter*>{as(archers[0]), as(archers[1]), field.hero,
                                                      as(field.godUnits[0]), as(field.godUnits[1])}));
    field.godUnits[1]->SetFreezeMoves(1);
    EXPECT_EQ(field.player->CollectShooters().size(), 4u) << "a frozen god unit does not shoot";
    field.godUnits[1]->SetFreezeMoves(0);

    EXPECT_EQ(field.player->CurrentUnitCount(), 5);
    field.player->UpdateStats();
    EXPECT_EQ(field.player->TotalUnitCount(), 5);
    EXPECT_FLOAT_EQ(field.player->MaxHealth(),
                    field.bowfolk->MaxHealth() + field.hero->Health() + field.gods->MaxHealth);
    EXPECT_FLOAT_EQ(field.power->PlayerPower,
                    field.bowfolk->Power() + field.hero->GetPower() + field.gods->Power());
    const Engine::Vector3 centre = (field.bowfolk->GetCenterOfLivingUnits() +
                                    field.hero->transform().position() + Engine::Vector3(21.0f, 0.0f, 0.0f)) /
                                   3.0f;
    EXPECT_LT(Engine::Vector3::Distance(field.player->GetCenterOfLivingUnits(), centre), 1e-4f)
        << "one centre per group";
    EXPECT_EQ(field.player->GetUnits().size(), 4u) << "the archers, then the god units";

    // A hit on a god unit reaches the side's health at once.
    const float before = field.player->Health();
    field.godUnits[0]->Damage(UnitTestSupport::Hit(2.0f));
    EXPECT_FLOAT_EQ(field.player->Health(), before - 2.0f);

    field.player->StartTurn();
    ASSERT_EQ(field.player->Shooters().size(), 5u);
    field.aim->OnBeginDrag(Engine::Vector2(540, 960));
    field.aim->OnDrag(Engine::Vector2(840, 1260));
    field.shoot->OnEndDrag(Engine::Vector2(840, 1260));
    ASSERT_TRUE(field.shoot->Shooted);
    ASSERT_TRUE(field.world.RunUntil([&] { return HeroTestSupport::ShotLog().size() == 3; }, 600));
    EXPECT_EQ(HeroTestSupport::ShotLog(), (std::vector<std::string>{"Hero", "God0", "God1"}));
}

// The side stands while any of its four groups has someone: the archers, the god units and then
// the hero fall, and only the last death loses, one frame later.
TEST(PlayerController, TheSideLosesOnlyWhenTheArchersHeroesAndGodUnitsAreAllGone) {
    HeroSideField field;
    ASSERT_NE(field.hero, nullptr);
    for (Bowfolk::Unit* unit : field.bowfolk->Bowfolk()) unit->Damage(UnitTestSupport::Hit(1000));
    field.world.Step(2);
    EXPECT_EQ(field.lost, 0);
    for (Bowfolk::Unit* unit : field.godUnits) unit->Damage(UnitTestSupport::Hit(1000));
    field.world.Step(2);
    EXPECT_EQ(field.lost, 0) << "the hero still stands";
    EXPECT_EQ(field.player->CurrentUnitCount(), 1);
    EXPECT_EQ(field.player->GetCenterOfLivingUnits(), field.hero->transform().position());
    field.hero->Damage(UnitTestSupport::Hit(1000));
    EXPECT_EQ(field.lost, 0) << "the test waits a frame";
    field.world.Step(2);
    EXPECT_GE(field.lost, 1);
    EXPECT_EQ(field.player->CurrentUnitCount(), 0);
}

// A hero built while the player aims joins the turn's shooters at once; the god units' colliders
// are off during the player's own turn.
TEST(PlayerController, AHeroBuiltMidTurnJoinsTheShootersAndGodUnitsLetTheVolleyThrough) {
    HeroSideField field;
    field.heroes->RemoveHero(0);
    field.world.Step(1);
    field.player->StartTurn();
    EXPECT_EQ(field.player->Shooters().size(), 4u);
    for (Bowfolk::Unit* unit : field.godUnits) EXPECT_FALSE(unit->capsule()->enabled());
    Bowfolk::DynamicConstruction* hero = field.heroes->BuildDynamicConstruction("Units/TestHero", false);
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(field.player->Shooters().size(), 5u);
    EXPECT_EQ(field.player->Shooters()[2], dynamic_cast<Bowfolk::IBarrageShooter*>(hero));
    field.player->EndTurn();
    for (Bowfolk::Unit* unit : field.godUnits) EXPECT_TRUE(unit->capsule()->enabled());
}

}  // namespace
