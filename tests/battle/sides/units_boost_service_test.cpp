/*
 * Runs a table of boost settings against a freshly set-up unit and compares the two percentages it
 * ends with. Each row supplies the service's entries, the unit's kind and the expected hp and
 * damage.
 */
#include "battle/sides/units_boost_service.h"

#include <gtest/gtest.h>

#include <map>

#include "battle/units/unit.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

using Bowfolk::UnitBoostInfo;
using Bowfolk::UnitType;

struct BoostCase {
    const char* name;
    std::map<UnitType, UnitBoostInfo> entries;
    UnitType type;
    int hp, damage;
};

class UnitsBoost : public testing::TestWithParam<BoostCase> {};

// A unit gets its kind's entry plus the Default one; with no entries it keeps its own boosts
// (here a tutorial damage boost of 50 and health 7).
TEST_P(UnitsBoost, StampsTheKindsBoostPlusTheDefaultOne) {
    const BoostCase& c = GetParam();
    Engine::World world;
    auto* unit = world.CreateGameObject("Unit")->AddComponent<Bowfolk::Unit>();
    unit->Setup(0, c.type);
    // Written after Setup, so nothing Setup does to these fields can hide them. No other row
    // expects 7 or 50, so a value that survives is easy to recognise.
    unit->HpBoostPercent = 7;
    unit->DamageBoostPercent = 50;
    Bowfolk::UnitsBoostService boosts;
    boosts.UnitsBoostInfo = c.entries;
    boosts.SetupUnitBoost(*unit);
    EXPECT_EQ(unit->HpBoostPercent, c.hp);
    EXPECT_EQ(unit->DamageBoostPercent, c.damage);
}

// Entries add up field by field: hp 5 + 10 = 15, damage 5 + 0 = 5. A Default unit gets the Default
// entry once, 10 and not 20.
INSTANTIATE_TEST_SUITE_P(
    Table, UnitsBoost,
    testing::Values(
        BoostCase{"DefaultOnlyReachesAHero", {{UnitType::Default, {10, 20}}}, UnitType::Hero, 10, 20},
        BoostCase{"DefaultOnlyReachesADefault", {{UnitType::Default, {10, 20}}}, UnitType::Default, 10, 20},
        BoostCase{"OwnPlusDefault",
                  {{UnitType::Default, {10, 0}}, {UnitType::ZeusArcher, {5, 5}}},
                  UnitType::ZeusArcher,
                  15,
                  5},
        BoostCase{"AnotherKindsEntryOnlyClearsToDefault",
                  {{UnitType::ZeusArcher, {5, 5}}},
                  UnitType::YmirArcher,
                  0,
                  0},
        BoostCase{"NoEntriesKeepsWhatItHad", {}, UnitType::Default, 7, 50}),
    [](const testing::TestParamInfo<BoostCase>& p) { return p.param.name; });

}  // namespace
