/*
 * Checks how units are placed on a castle's stack zones: by count, by a single slot number, by an
 * entry list and within one module. The fixture builds a two-step castle of six small slots, and
 * most tests call the castle's Setup first because only active modules take units. Spawned units
 * are told apart by height, which names their zone: 4 is Top, 2 is Lower and 7 is Roof. The ways
 * of filling differ when something does not fit, so each has its own test for that.
 */
#include "battle/scene/castle_unit_spawner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/scene/castle.h"
#include "battle/scene/castle_module.h"
#include "battle/scene/castle_stack_zone.h"
#include "battle/units/unit.h"
#include "battle/units/unit_archetype.h"
#include "battle/units/unit_data_library.h"
#include "collection/contracts/replacement_unit.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "tests/battle/scene/castle_test_support.h"

namespace {

using Bowfolk::Castle;
using Bowfolk::CastleUnitSpawner;
using Bowfolk::Unit;
using CastleTestSupport::Module;
using CastleTestSupport::Zone;
using Engine::Vector3;
using Gods::Processors::ReplacementUnit;

// Step 0: a top zone of 2 x 1 slots (at y 4) and a lower one of 3 x 1 (at y 2); step 1: one zone of
// 1 slot (at y 7). The small kind is one 1.5 slot wide, the wide kind two.
struct SpawnField : CastleTestSupport::CastleField {
    // At a step of 1.5 the widths 3, 4.5 and 1.5 give 2, 3 and 1 slots. Lower is listed before
    // Top, so filling in child order would give the wrong heights. Roof is at local y 1 in a
    // module at y 6, hence 7.
    SpawnField() {
        castle = Build(CastleTestSupport::CastleTemplate(
            "{}", {Module("Step0", {0, 0, 0}, {6, 2, 2},
                          {Zone("Lower", {0, 2, 0}, {4.5f, 1, 1.5f}), Zone("Top", {0, 4, 0}, {3, 1, 1.5f})}),
                   Module("Step1", {0, 6, 0}, {2, 2, 2}, {Zone("Roof", {0, 1, 0}, {1.5f, 1, 1.5f})})}));
        spawner = world.CreateGameObject("Spawner")->AddComponent<CastleUnitSpawner>();
        small = world.GetOrCreateSystem<Bowfolk::UnitDataLibrary>().Archetype("Units/Small");
        wide = world.GetOrCreateSystem<Bowfolk::UnitDataLibrary>().Archetype("Units/Wide");
    }
    // The entries get the raw archetype pointer, so the shared pointers held by the fixture must
    // outlive them.
    std::vector<ReplacementUnit> Entries(int count,
                                         const std::shared_ptr<const Bowfolk::UnitArchetype>& kind) {
        return std::vector<ReplacementUnit>(static_cast<size_t>(count),
                                            ReplacementUnit(kind.get(), 1, false, nullptr));
    }
    // This searches the world, so after a destruction the tests step the world before they count.
    size_t LiveUnits() { return world.FindObjectsOfType<Unit>().size(); }

    Castle* castle = nullptr;
    CastleUnitSpawner* spawner = nullptr;
    std::shared_ptr<const Bowfolk::UnitArchetype> small;
    std::shared_ptr<const Bowfolk::UnitArchetype> wide;
};

struct CountCase {
    const char* name;
    int steps;
    int count;
    std::vector<float> heights;  // of the units made, in order
};

class SpawnCount : public testing::TestWithParam<CountCase> {};

TEST_P(SpawnCount, FillsTheModulesInOrderAndEachModuleTopZoneFirst) {
    SpawnField field;
    ASSERT_NE(field.castle, nullptr);
    field.castle->Setup(Bowfolk::BreakingImpulse{}, GetParam().steps, nullptr);
    const std::vector<Unit*> units = field.spawner->SpawnUnits(GetParam().count, 1, field.castle, nullptr);
    std::vector<float> heights;
    for (Unit* u : units) heights.push_back(u->transform().position().y);
    EXPECT_EQ(heights, GetParam().heights);
}

// A count of 0 means no limit. With both steps shown that is 2 + 3 + 1 = 6 units, and a count of 3
// fills Top and one slot of Lower. With one step shown, Roof is left out and 5 remain.
INSTANTIATE_TEST_SUITE_P(Table, SpawnCount,
                         testing::Values(CountCase{"ZeroFillsEverySlot", 2, 0, {4, 4, 2, 2, 2, 7}},
                                         CountCase{
                                             "AboveTheCapacityFillsEverySlot", 2, 99999, {4, 4, 2, 2, 2, 7}},
                                         CountCase{"StopsAtTheCount", 2, 3, {4, 4, 2}},
                                         CountCase{"OnlyActiveModules", 1, 0, {4, 4, 2, 2, 2}}),
                         [](const testing::TestParamInfo<CountCase>& param) { return param.param.name; });

TEST(CastleUnitSpawner, UnitsFaceTheOtherSideAndAreSetUpForTheirTeam) {
    SpawnField field;
    field.castle->Setup(Bowfolk::BreakingImpulse{}, 1, nullptr);
    for (int team : {0, 1}) {
        Unit* unit = field.spawner->SpawnUnit(*field.small, team, {3, 4, 5});
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->Team(), team);
        EXPECT_EQ(unit->transform().position(), Vector3(3, 4, 5));
        const Vector3 forward = unit->transform().forward();
        // Team 0 looks along +x and team 1 along -x.
        EXPECT_NEAR(forward.x, team == 0 ? 1.0f : -1.0f, 1e-5f) << team;
        // The unit stands free in the world and is not parented to the spawner or the castle.
        EXPECT_EQ(unit->transform().parent(), nullptr);
    }
    Engine::LogCapture log;
    // The capture starts after the two valid spawns, so the single error belongs to this call
    // alone.
    EXPECT_EQ(field.spawner->SpawnUnit(*field.small, 0, {std::nanf(""), 0, 0}), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << "a position that is no number never reaches a body";
}

TEST(CastleUnitSpawner, AddUnitCountsSlotsFromOneOverTheZones) {
    SpawnField field;
    field.castle->Setup(Bowfolk::BreakingImpulse{}, 2, nullptr);
    EXPECT_EQ(field.spawner->GetUnitsCount(field.castle, nullptr), 6);
    Unit* first = field.spawner->AddUnit(0, field.castle, 1, nullptr, nullptr);
    ASSERT_NE(first, nullptr);
    // AddUnit counts from 1 but GetUnitPlace from 0, so slot 1 is place 0 of the topmost zone.
    // Slots 1 and 2 are Top, 3 to 5 Lower and 6 Roof; 0 and 7 lie outside and give null.
    EXPECT_EQ(first->transform().position(), field.castle->transform()
                                                 .Find("Step0/Top")
                                                 ->gameObject()
                                                 .GetComponent<Bowfolk::CastleStackZone>()
                                                 ->GetUnitPlace(0, nullptr));
    Unit* third = field.spawner->AddUnit(0, field.castle, 3, nullptr, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_FLOAT_EQ(third->transform().position().y, 2) << "the first slot of the second zone";
    Unit* last = field.spawner->AddUnit(0, field.castle, 6, nullptr, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_FLOAT_EQ(last->transform().position().y, 7);
    EXPECT_EQ(field.spawner->AddUnit(0, field.castle, 0, nullptr, nullptr), nullptr);
    EXPECT_EQ(field.spawner->AddUnit(0, field.castle, 7, nullptr, nullptr), nullptr);
}

TEST(CastleUnitSpawner, TheEntryListLetsAWideUnitOverhangItsZone) {
    SpawnField field;
    field.castle->Setup(Bowfolk::BreakingImpulse{}, 1, nullptr);
    // Top has 2 slots: the small unit takes the first, the wide one (2 slots) the second and one
    // past the edge, then the lower zone starts afresh.
    std::vector<ReplacementUnit> entries = {ReplacementUnit(field.small.get(), 1, false, nullptr),
                                            ReplacementUnit(field.wide.get(), 1, false, nullptr),
                                            ReplacementUnit(field.small.get(), 1, true, nullptr)};
    std::vector<Unit*> units;
    // The return value counts slots, not units: 1 + 2 + 1 = 4 for three units.
    EXPECT_EQ(field.spawner->SpawnUnits(entries, field.castle, 0, units), 4);
    ASSERT_EQ(units.size(), 3u);
    auto* top =
        field.castle->transform().Find("Step0/Top")->gameObject().GetComponent<Bowfolk::CastleStackZone>();
    // Place 2 is past Top's two columns and so starts the next row. The midpoint of (0.75, 0) and
    // (-0.75, 1.5) in x and z is (0, 0.75), where the wide unit stands.
    const Vector3 mean = (top->GetUnitPlace(1, 1.5f) + top->GetUnitPlace(2, 1.5f)) * 0.5f;
    EXPECT_EQ(units[1]->transform().position(), mean);
    EXPECT_FLOAT_EQ(units[2]->transform().position().y, 2);
    // The spawner clears the flag in the caller's own list, so the entries are changed by the
    // call.
    EXPECT_FALSE(entries[2].NeedSpawnVFX) << "the spawn effect plays once";
}

TEST(CastleUnitSpawner, TheEntryListThatDoesNotFitLeavesNoUnitBehind) {
    SpawnField field;
    field.castle->Setup(Bowfolk::BreakingImpulse{}, 1, nullptr);
    std::vector<ReplacementUnit> entries = field.Entries(6, field.small);  // 5 slots
    std::vector<Unit*> units;
    Engine::LogCapture log;
    // A list is placed whole or not at all: the sixth unit finds no slot, so the call gives -1 and
    // an empty output.
    EXPECT_EQ(field.spawner->SpawnUnits(entries, field.castle, 0, units), -1);
    EXPECT_TRUE(units.empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    // The step lets the units made before the shortfall disappear, so that the count covers them
    // too.
    field.world.Step(1);
    EXPECT_EQ(field.LiveUnits(), 0u);

    // The same castle takes five units right after the failure, so the failed attempt used up no
    // slots.
    entries = field.Entries(5, field.small);
    EXPECT_EQ(field.spawner->SpawnUnits(entries, field.castle, 0, units), 5);
    EXPECT_EQ(units.size(), 5u);
}

TEST(CastleUnitSpawner, InAModuleAWideUnitMovesOnRatherThanOverhang) {
    SpawnField field;
    field.castle->Setup(Bowfolk::BreakingImpulse{}, 1, nullptr);
    Bowfolk::CastleModule* module = field.ModuleNamed(*field.castle, "Step0");
    // Top (2 slots): small, then wide does not fit the one left and goes to Lower (3 slots);
    // the missing entry takes nothing; the last small fills Lower's third slot.
    const std::vector<const Bowfolk::UnitArchetype*> kinds = {field.small.get(), field.wide.get(), nullptr,
                                                              field.small.get(), field.small.get()};
    const std::vector<Unit*> units = field.spawner->SpawnUnitsInModule(module, kinds, 0);
    std::vector<float> heights;
    for (Unit* u : units) heights.push_back(u->transform().position().y);
    // Filling only goes forward, so Top's second slot stays empty once the wide unit has moved on.
    // The fourth entry takes the last slot of Lower and the fifth finds no room. Unlike with the
    // entry list, the units already made are kept.
    EXPECT_EQ(heights, (std::vector<float>{4, 2, 2}));
    // The units of the previous call are still standing, yet all 5 slots are offered again: each
    // call starts from the zones' full capacity and the excess over 5 is dropped.
    EXPECT_EQ(field.spawner->SpawnUnitsInModule(module, field.small.get(), 99, 0).size(), 5u);
}

TEST(CastleUnitSpawner, ModulesNeverSetUpCountTheZonesTheyWillHave) {
    SpawnField field;
    std::vector<Bowfolk::CastleModule*> modules = {field.ModuleNamed(*field.castle, "Step0"),
                                                   field.ModuleNamed(*field.castle, "Step1"), nullptr};
    // Setup has not run here, so the count has to come from the zones in the scene. The null
    // module adds nothing.
    EXPECT_EQ(field.spawner->GetUnitsCount(modules, nullptr), 6);
    // The wide step is 3: Top gives 1, Lower 1.5 is cut to 1, and Roof 0.5 is raised to 1.
    EXPECT_EQ(field.spawner->GetUnitsCount(modules, field.wide.get()), 3) << "one wide unit per zone";
    std::vector<Engine::Ref<Unit>> refs;
    field.castle->Setup(Bowfolk::BreakingImpulse{}, 2, nullptr);
    for (Unit* u : field.spawner->SpawnUnits(0, 1, field.castle, nullptr)) refs.emplace_back(u);
    field.spawner->DestroyUnits(refs);
    // An empty list is accepted and changes nothing.
    field.spawner->DestroyUnits({});
    field.world.Step(1);
    EXPECT_EQ(field.LiveUnits(), 0u);
}

}  // namespace
