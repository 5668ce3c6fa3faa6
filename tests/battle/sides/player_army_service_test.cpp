/*
 * Drives the player's army service through an army's life on a small battlefield: building from
 * the entries in ArmyInfo, damage and deaths, groups added later, and destruction. After each
 * stage the tests compare head counts, health totals, positions and raised events. ServiceField
 * does the wiring, and its order matters, since templates are written before they are loaded and
 * the castle is set up before the service receives it. CreateArmy and DestroyArmy show in the
 * service's state at once, while a group from AddBattleGroup arrives only as the world is stepped.
 * Two tables feed the parameterised tests for layout and colliders.
 */
#include "battle/sides/player_army_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/armies/battle_armies_controller.h"
#include "battle/armies/battle_army.h"
#include "battle/armies/battle_group.h"
#include "battle/scene/castle.h"
#include "battle/scene/castle_module.h"
#include "battle/sides/player_gameplay_data.h"
#include "battle/units/unit_data_library.h"
#include "battle/units/warrior.h"
#include "engine/physics/capsule_collider.h"
#include "engine/scene/template_instantiator.h"
#include "tests/battle/armies/army_test_support.h"
#include "tests/battle/scene/castle_test_support.h"

namespace {

using Bowfolk::PlayerArmyService;
using Bowfolk::Armies::BattleGroupFormat;

// Takes the shared army format and sets the column offset on top, which adds to a group's depth
// when it has several columns.
BattleGroupFormat Format(int columns, float columnOffset = 0.0f) {
    BattleGroupFormat format = ArmyTestSupport::Format(columns);
    format.ColumnOffset = columnOffset;
    return format;
}

// The player's army service on the army battlefield: a one-module castle whose front edge is
// known, the armies controller on the field's routine host, warriors of health 10.
struct ServiceField : ArmyTestSupport::ArmyField {
    // Builds castle, controller and service in dependency order. A constructor cannot use the
    // ASSERT macros, so a failed template leaves castle null here and a test has to check it.
    ServiceField() {
        // The template must be on disk before the library is asked for the archetype on the next
        // line.
        dir.Write("Units/Swordsman.json", R"({"prefab": "Units/WarriorFigure"})");
        swordsman = world.GetOrCreateSystem<Bowfolk::UnitDataLibrary>().Archetype("Units/Swordsman");
        dir.Write("Castles/Test.json", CastleTestSupport::CastleTemplate(
                                           R"({"_isPlayerCastle": true})",
                                           {CastleTestSupport::Module("Keep", {0, 1, 0}, {6, 2, 2})}));
        Engine::InstantiateOptions options;
        options.position = {-20, 0, 0};
        Engine::GameObject* root =
            world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Castles/Test", options);
        castle = root ? root->GetComponent<Bowfolk::Castle>() : nullptr;
        if (castle) castle->Setup(Bowfolk::BreakingImpulse{}, 1, nullptr);
        parent = world.CreateGameObject("ArmyUnitsParent");
        controller->Use(nullptr, provider, nullptr, nullptr);
        // Three steps and a speed of 4 are chosen here so that the registration test can find the
        // same values again in the controller's info.
        gameplay->ArmyStepsCount = 3;
        gameplay->ArmySpeed = 4.0f;
        PlayerArmyService::Services services;
        services.world = &world;
        services.gameplayData = gameplay;
        services.armiesController = controller;
        services.coroutineProvider = provider;
        service->Use(services);
        service->Setup(castle, &parent->transform(), {0, 10, 0});
    }

    // Describes one group for ArmyInfo. The number decides the group's place in the row, not its
    // position in the list.
    BattleGroupSpawnInfo Info(int number, int count, BattleGroupFormat format = Format(1)) {
        BattleGroupSpawnInfo info;
        info.Archetype = swordsman;
        info.count = count;
        info.Format = format;
        info.groupNumber = number;
        return info;
    }
    // The counterpart of Info for AddBattleGroup. It has no group number, because an added group
    // goes to the front of whatever army there is.
    Bowfolk::Armies::SpawnGroupInfo Added(int count) {
        Bowfolk::Armies::SpawnGroupInfo info;
        info.Archetype = swordsman;
        info.UnitsCount = count;
        info.Format = Format(1);
        return info;
    }
    // The castle's front edge once the service has measured the castle.
    float Front() const { return castle->CastleBounds().max().x; }
    // Returns false if the group is still pending after 120 steps, so callers assert on the result
    // before they look at the army.
    bool RunUntilAdded() {
        return StepUntil([this] { return !service->NewGroupRunning(); }, 120);
    }

    std::shared_ptr<const Bowfolk::UnitArchetype> swordsman;
    Bowfolk::Castle* castle = nullptr;
    Engine::GameObject* parent = nullptr;
    // Shared with the service, like the controller below, so the tests and the service work on the
    // same objects.
    std::shared_ptr<Bowfolk::PlayerGameplayData> gameplay = std::make_shared<Bowfolk::PlayerGameplayData>();
    std::shared_ptr<Bowfolk::Armies::BattleArmiesController> controller =
        std::make_shared<Bowfolk::Armies::BattleArmiesController>();
    std::shared_ptr<PlayerArmyService> service = std::make_shared<PlayerArmyService>();
};

// Plain numbers instead of a finished spawn info, because the table is built before a field exists
// and the archetype comes from the field's world.
struct SpawnEntry {
    int number;
    int count;
    int columns;
    float columnOffset;
};

struct LayoutCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and made of
    // characters googletest accepts, without spaces.
    const char* name;
    std::vector<SpawnEntry> entries;
    // Per group built, in order: its head count and its anchor's x past the castle's front.
    std::vector<int> counts;
    // Needs one entry for each entry in counts, since the test reads both with the same index.
    std::vector<float> anchors;
};

class PlayerArmyLayout : public testing::TestWithParam<LayoutCase> {};

// Groups stand in a row from the castle's front edge, by group number, each 2.5 past the one
// before it plus that one's depth.
TEST_P(PlayerArmyLayout, GroupsStandInARowFromTheCastlesFront) {
    const LayoutCase& c = GetParam();
    ServiceField field;
    ASSERT_NE(field.castle, nullptr);
    ASSERT_NE(field.swordsman, nullptr);
    for (const SpawnEntry& e : c.entries)
        field.service->ArmyInfo.push_back(field.Info(e.number, e.count, Format(e.columns, e.columnOffset)));
    // Subscribed before the build, so that the event raised by CreateArmy is counted. One build
    // raises one event, however many groups it makes.
    int changes = 0;
    Engine::Connection changed = field.service->OnArmyStateChanged.Subscribe([&] { ++changes; });
    field.service->CreateArmy();

    EXPECT_TRUE(field.service->HasArmy);
    EXPECT_EQ(changes, 1);
    const auto& groups = field.service->BattleGroups();
    // An assertion that stops the test, because the loop below indexes the expected values by
    // group.
    ASSERT_EQ(groups.size(), c.counts.size());
    int total = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(groups[i]->Count(), c.counts[i]);
        EXPECT_FLOAT_EQ(groups[i]->Position().x, field.Front() + c.anchors[i]);
        EXPECT_FLOAT_EQ(groups[i]->Position().y, field.castle->transform().position().y);
        EXPECT_FLOAT_EQ(groups[i]->Position().z, PlayerArmyService::kStartGroupZ);
        total += c.counts[i];
    }
    ASSERT_NE(field.service->Army(), nullptr);
    // Compares the group pointers, so the army must hold the very same groups in the same order as
    // the service.
    EXPECT_EQ(field.service->Army()->Groups(), groups);
    EXPECT_EQ(field.service->Army()->DirectionFactor(), 1);
    EXPECT_EQ(field.service->UnitCount(), total);
    EXPECT_EQ(field.service->TotalUnitCount, total);
    // Each warrior brings 10 health, so seven warriors in two groups make 70.
    EXPECT_FLOAT_EQ(field.service->MaxHealth, 10.0f * static_cast<float>(total));
    EXPECT_FLOAT_EQ(field.service->CurrentHealth, field.service->MaxHealth);
    for (Bowfolk::Unit* unit : field.service->ArmyUnits()) {
        EXPECT_EQ(unit->Team(), 0);
        EXPECT_EQ(unit->transform().parent(), &field.parent->transform());
        EXPECT_NEAR(unit->transform().eulerAngles().y, 90.0f, 1e-3f);
    }
}

// From one anchor to the next is the first group's depth plus 5. Four in one column are three gaps
// of 1.5 deep, so 2.5 + 4.5 + 5 = 12. Five in two columns are two gaps plus the stagger, so 2.5 +
// 3.75 + 5 = 11.25. With no depth it is 2.5 + 5 = 7.5. A group with a count of 0 is not built and
// adds neither depth nor gap, so the third entry stands at 12 as if it came second.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerArmyLayout,
    testing::Values(
        // Group 1 next to the castle; four in one column at 1.5 are 4.5 deep: 2.5 + 4.5 + 2.5 on.
        LayoutCase{"SortedByNumber", {{2, 3, 1, 0.0f}, {1, 4, 1, 0.0f}}, {4, 3}, {2.5f, 2.5f + 9.5f}},
        LayoutCase{"ACountOfZeroTakesNoSpace",
                   {{1, 4, 1, 0.0f}, {2, 0, 1, 0.0f}, {3, 2, 1, 0.0f}},
                   {4, 2},
                   {2.5f, 12.0f}},
        // Five in two columns: three ranks, 3 deep plus the 0.75 stagger.
        LayoutCase{
            "TwoColumnsWithAStagger", {{1, 5, 2, 0.75f}, {2, 1, 1, 0.0f}}, {5, 1}, {2.5f, 2.5f + 8.75f}},
        // No columns at all: the group takes no depth.
        LayoutCase{"NoColumnsTakesNoDepth", {{1, 4, 0, 0.0f}, {2, 1, 1, 0.0f}}, {4, 1}, {2.5f, 7.5f}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PlayerArmyService, TheSpawnEffectPlaysForOneBuildOnly) {
    ServiceField field;
    BattleGroupSpawnInfo info = field.Info(1, 3);
    info.NeedSpawnVFX = true;
    info.SpawnVFXFromIndex = 1;
    info.IsGodGroup = true;
    // The list holds copies, so the checks below read the service's entry and not the local info,
    // which keeps its flags.
    field.service->ArmyInfo = {info, field.Info(2, 2)};
    field.service->CreateArmy();
    // The build clears the request in the stored entry itself. A later build from the same
    // ArmyInfo therefore plays no effect again.
    EXPECT_FALSE(field.service->ArmyInfo[0].NeedSpawnVFX);
    EXPECT_EQ(field.service->ArmyInfo[0].SpawnVFXFromIndex, 0);
    EXPECT_EQ(field.service->GodArmyUnits().size(), 3u) << "only the god group's warriors";
}

// Rebuilding (the castle upgrade) destroys the old warriors and leaves totals of the new army
// alone, not old plus new.
TEST(PlayerArmyService, RebuildingLeavesTheTotalsOfTheNewArmy) {
    // Follows the totals through a whole cycle: 40 after the first build, 36 current after a hit
    // of 4, 0 after destruction and 40 again. Totals that were not reset would show 76 current and
    // 80 maximum.
    ServiceField field;
    field.service->ArmyInfo = {field.Info(1, 4)};
    field.service->CreateArmy();
    // Refs rather than raw pointers, because the warriors are destroyed below and a Ref can still
    // be asked and then answers null.
    std::vector<Engine::Ref<Bowfolk::Unit>> old;
    for (Bowfolk::Unit* unit : field.service->ArmyUnits()) old.emplace_back(unit);
    ASSERT_EQ(old.size(), 4u);
    old[0]->Damage(UnitTestSupport::Hit(4.0f));
    EXPECT_FLOAT_EQ(field.service->CurrentHealth, 36.0f);
    EXPECT_FLOAT_EQ(field.service->MaxHealth, 40.0f) << "a checkpoint, not a running total";

    int changes = 0;
    Engine::Connection changed = field.service->OnArmyStateChanged.Subscribe([&] { ++changes; });
    field.service->DestroyArmy();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(field.service->HasArmy);
    EXPECT_EQ(field.service->Army(), nullptr);
    EXPECT_EQ(field.service->TotalUnitCount, 0);
    EXPECT_FLOAT_EQ(field.service->MaxHealth, 0.0f);
    EXPECT_FLOAT_EQ(field.service->CurrentHealth, 0.0f);
    field.service->CreateArmy();
    // The step lets the destruction of the old warriors take effect before their refs are read.
    field.world.Step(1);
    for (const auto& unit : old) EXPECT_EQ(unit.Get(), nullptr);
    EXPECT_EQ(field.service->UnitCount(), 4);
    EXPECT_EQ(field.service->TotalUnitCount, 4);
    EXPECT_FLOAT_EQ(field.service->MaxHealth, 40.0f);
    EXPECT_FLOAT_EQ(field.service->CurrentHealth, 40.0f);

    // Without an army there is nothing to destroy, and nothing is raised.
    field.service->DestroyArmy();
    field.service->DestroyArmy();
    // Three events since the subscription: the first destruction, the rebuild and the second
    // destruction. The last call found no army and added none.
    EXPECT_EQ(changes, 3);
}

TEST(PlayerArmyService, TheLastDeathRemovesTheArmyAndIsReportedOnce) {
    ServiceField field;
    field.service->ArmyInfo = {field.Info(1, 2), field.Info(2, 1)};
    field.service->CreateArmy();
    int allDead = 0;
    Engine::Connection dead = field.service->OnAllArmyDie.Subscribe([&] { ++allDead; });
    // A copy of the list, so the indexes below stay valid while the service drops the dead.
    std::vector<Bowfolk::Unit*> units = field.service->ArmyUnits();
    ASSERT_EQ(units.size(), 3u);
    units[0]->Damage(UnitTestSupport::Hit(100.0f));
    EXPECT_EQ(field.service->UnitCount(), 2);
    EXPECT_TRUE(field.service->HasArmy);
    // Two warriors die in a row here, and only the second of these deaths empties the army, so the
    // handler must run once and not for each death.
    units[2]->Damage(UnitTestSupport::Hit(100.0f));
    units[1]->Damage(UnitTestSupport::Hit(100.0f));
    EXPECT_EQ(allDead, 1);
    EXPECT_FALSE(field.service->HasArmy);
    EXPECT_EQ(field.service->UnitCount(), 0);
    EXPECT_TRUE(field.service->BattleGroups().empty());
    EXPECT_EQ(field.service->Army(), nullptr);
    EXPECT_EQ(field.service->TotalUnitCount, 3) << "counted since the army was last destroyed";
}

// An ability group with no army makes the army of it and registers it for battle, after the
// camera's half second.
TEST(PlayerArmyService, AnAddedGroupWithoutAnArmyBecomesTheArmyAndIsRegistered) {
    ServiceField field;
    field.service->AddBattleGroup(field.Added(3));
    // Stops just short of the half second, so the check that follows still falls inside the wait.
    field.StepUntil([&] { return field.world.time().time() >= 0.45f; }, 60);
    EXPECT_FALSE(field.service->HasArmy) << "the camera looks first";
    ASSERT_TRUE(field.RunUntilAdded());

    ASSERT_TRUE(field.service->HasArmy);
    ASSERT_EQ(field.service->BattleGroups().size(), 1u);
    const auto& group = field.service->BattleGroups()[0];
    // With no army to join, the group takes the place where the first group of a built army would
    // stand, 2.5 past the castle's front.
    EXPECT_EQ(group->Position(), field.service->StartGroupPosition());
    EXPECT_FLOAT_EQ(group->Position().x, field.Front() + 2.5f);
    EXPECT_EQ(field.service->UnitCount(), 3);
    EXPECT_TRUE(field.service->GodArmyUnits().empty());
    for (Bowfolk::Warrior* warrior : group->Units())
        EXPECT_FALSE(warrior->gameObject().GetComponent<Engine::CapsuleCollider>()->enabled())
            << "colliders off while the player's turn lasts";

    // Slot 0 is the player's side, matching the team number 0 of its warriors.
    Bowfolk::Armies::ArmyInfo* info = field.controller->Info(0);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Army, field.service->Army());
    EXPECT_EQ(info->StepsQuantity, 3);
    EXPECT_FLOAT_EQ(info->Speed, 4.0f);
    EXPECT_FLOAT_EQ(info->TargetPoint.x, -2.0f) << "2 short of an enemy box at the origin";
    // The list has to be there even without enemy castle parts: an empty list, not a null pointer.
    ASSERT_NE(info->EnemyCastleBowfolk, nullptr);
    EXPECT_TRUE(info->EnemyCastleBowfolk->empty());
}

// With an army, the added group joins it at its front, 2.5 past its bounds at their near z edge.
TEST(PlayerArmyService, AnAddedGroupJoinsTheArmyAtItsFront) {
    ServiceField field;
    field.service->ArmyInfo = {field.Info(1, 4, Format(2))};
    field.service->CreateArmy();
    field.service->SetupArmy();
    const std::shared_ptr<Bowfolk::Armies::BattleArmy> army = field.service->Army();
    // Measured before the group is added, because the army's bounds grow with it and the expected
    // place refers to the old ones.
    const Engine::Bounds before = army->CalculateBounds();
    // A second call restarts the pass: one group comes of the two.
    field.service->AddBattleGroup(field.Added(2));
    // Leaves the first request under way but not finished when the second call comes.
    field.world.Step(1);
    field.service->AddBattleGroup(field.Added(3));
    ASSERT_TRUE(field.RunUntilAdded());

    ASSERT_EQ(field.service->BattleGroups().size(), 2u);
    EXPECT_EQ(field.service->Army(), army) << "the same army, grown";
    ASSERT_EQ(army->Groups().size(), 2u);
    const auto& added = army->Groups()[1];
    EXPECT_EQ(added->Count(), 3);
    EXPECT_FLOAT_EQ(added->Position().x, before.max().x + 2.5f);
    EXPECT_FLOAT_EQ(added->Position().y, before.center().y);
    EXPECT_FLOAT_EQ(added->Position().z, before.min().z);
    // Four from the build and three from the second request. Had the first request survived there
    // would be nine.
    EXPECT_EQ(field.service->UnitCount(), 7);
    EXPECT_EQ(field.service->TotalUnitCount, 7);
    EXPECT_FLOAT_EQ(field.service->MaxHealth, 70.0f);
    EXPECT_EQ(field.controller->Info(0)->Army, army);
}

// One side's turn and the collider state expected in it. The two flags are opposites in both rows.
struct TurnCase {
    bool isOurTurn;
    bool collidersOn;
};

class PlayerArmyTurn : public testing::TestWithParam<TurnCase> {};

// Builds a new army for each row, so the state seen comes from one SetupForTurn call and not from
// a switch between turns.
TEST_P(PlayerArmyTurn, CollidersAreOnOnlyOutsideThePlayersTurn) {
    ServiceField field;
    field.service->ArmyInfo = {field.Info(1, 2)};
    field.service->CreateArmy();
    field.service->SetupForTurn(GetParam().isOurTurn);
    for (Bowfolk::Unit* unit : field.service->ArmyUnits())
        EXPECT_EQ(unit->gameObject().GetComponent<Engine::CapsuleCollider>()->enabled(),
                  GetParam().collidersOn);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerArmyTurn,
                         testing::Values(TurnCase{true, false}, TurnCase{false, true}));

TEST(PlayerArmyService, TheCentreIsTheMeanOfEveryWarrior) {
    ServiceField field;
    // With no army the centre is the zero vector, so the mean is never taken over zero warriors.
    EXPECT_EQ(field.service->GetCenterOfLivingUnits(), Engine::Vector3::zero());
    // Groups of unequal size on purpose: the mean of the two group centres would differ from the
    // mean of the three warriors.
    field.service->ArmyInfo = {field.Info(1, 2), field.Info(2, 1)};
    field.service->CreateArmy();
    Engine::Vector3 sum;
    for (Bowfolk::Unit* unit : field.service->ArmyUnits()) sum += unit->transform().position();
    const Engine::Vector3 centre = field.service->GetCenterOfLivingUnits();
    EXPECT_NEAR(Engine::Vector3::Distance(centre, sum / 3.0f), 0.0f, 1e-4f);
    EXPECT_GT(centre.x, field.Front());
}

// Bad input: an archetype whose template makes no warrior, or none at all, leaves that group
// out with one error line.
TEST(PlayerArmyService, AGroupThatMakesNoWarriorIsLeftOut) {
    ServiceField field;
    // A figure that loads properly but is no warrior, so the failure shows only after something
    // has been created and must be removed again.
    field.dir.Write("Units/NotAWarrior.json", R"({"prefab": "Units/Figure"})");
    BattleGroupSpawnInfo plain = field.Info(1, 2);
    plain.Archetype =
        field.world.GetOrCreateSystem<Bowfolk::UnitDataLibrary>().Archetype("Units/NotAWarrior");
    BattleGroupSpawnInfo none = field.Info(2, 2);
    none.Archetype = nullptr;
    // Both bad groups come before the good one, so the build has to carry on past a failure to
    // reach group 3.
    field.service->ArmyInfo = {plain, none, field.Info(3, 1)};
    field.service->CreateArmy();
    EXPECT_EQ(field.service->UnitCount(), 1);
    EXPECT_EQ(field.service->TotalUnitCount, 1);
    // One step for the removal of the failed figures, after which the single good warrior is the
    // only child left under the parent.
    field.world.Step(1);
    EXPECT_EQ(field.parent->transform().childCount(), 1) << "nothing of the failed figures is left";
}

}  // namespace
