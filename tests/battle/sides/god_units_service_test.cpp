#include "battle/sides/god_units_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/sides/units_boost_service.h"
#include "battle/units/unit.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Bowfolk::GodUnitsService;
using Bowfolk::Unit;

// Three figures of 10 health handed over as the god's set, with a parent node and a Default
// boost of +50 % health.
struct GodField : UnitTestSupport::Battlefield {
    GodField() {
        boosts->UnitsBoostInfo[Bowfolk::UnitType::Default] = Bowfolk::UnitBoostInfo{50, 0};
        service.Use(boosts, nullptr);
        parent = world.CreateGameObject("GodUnitsParent");
        service.Setup(&parent->transform());
        changes = service.OnUnitsStateChanged.Subscribe([this] { ++changed; });
        for (int i = 0; i < 3; ++i) units.push_back(Make("Units/Figure", 0, {static_cast<float>(i), 0, 0}));
    }
    std::shared_ptr<Bowfolk::UnitsBoostService> boosts = std::make_shared<Bowfolk::UnitsBoostService>();
    GodUnitsService service;
    Engine::GameObject* parent = nullptr;
    std::vector<Unit*> units;
    int changed = 0;
    Engine::Connection changes;
};

TEST(GodUnitsService, AHandedOverSetIsParentedBoostedAndCountedOnce) {
    GodField f;
    f.service.SetUnits(f.units);
    EXPECT_EQ(f.changed, 1);
    EXPECT_EQ(f.service.TotalUnitCount, 3);
    EXPECT_EQ(f.service.UnitCount(), 3);
    EXPECT_FLOAT_EQ(f.service.MaxHealth, 45.0f) << "10 health each with +50 %";
    EXPECT_FLOAT_EQ(f.service.CurrentHealth, 45.0f);
    for (Unit* unit : f.units) EXPECT_EQ(unit->transform().parent(), &f.parent->transform());
    EXPECT_EQ(f.units[2]->transform().position().x, 2.0f) << "the world position is kept";

    f.service.SetUnits({});
    EXPECT_EQ(f.changed, 2);
    EXPECT_EQ(f.service.TotalUnitCount, 0);
    EXPECT_EQ(f.service.UnitCount(), 0);
    EXPECT_FLOAT_EQ(f.service.CurrentHealth, 0.0f);
}

// Reserved damage lowers the running total but never below 0; a death recounts from the living,
// so what was reserved on the dead unit no longer counts, and the set's size stays as handed over.
TEST(GodUnitsService, DamageFloorsAtZeroAndADeathRecountsFromTheLiving) {
    struct Case {
        const char* name;
        std::vector<float> hits;  // on units 0, 1, 2 in turn
        float expected;
    };
    const std::vector<Case> cases = {
        {"one hit", {4.0f}, 41.0f},
        {"a killing hit recounts the other two", {100.0f}, 30.0f},
        {"hits on two, the second kills", {4.0f, 100.0f}, 11.0f + 15.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GodField f;
        f.service.SetUnits(f.units);
        for (size_t i = 0; i < c.hits.size(); ++i) f.units[i]->Damage(UnitTestSupport::Hit(c.hits[i]));
        EXPECT_FLOAT_EQ(f.service.CurrentHealth, c.expected);
        EXPECT_EQ(f.service.TotalUnitCount, 3);
    }
    // More reserved than the whole set holds: the total stops at 0 while the units still live.
    GodField f;
    f.service.SetUnits(f.units);
    f.service.CurrentHealth = 5.0f;
    f.units[0]->Damage(UnitTestSupport::Hit(8.0f));
    EXPECT_FLOAT_EQ(f.service.CurrentHealth, 0.0f);
    EXPECT_EQ(f.service.UnitCount(), 3);
    f.units[1]->Damage(UnitTestSupport::Hit(100.0f));
    EXPECT_EQ(f.service.UnitCount(), 2);
    EXPECT_FLOAT_EQ(f.service.CurrentHealth, 7.0f + 15.0f);
}

// A unit handed over again keeps one subscription per event; units of the old set that are not in
// the new one no longer report; destroyed units are skipped.
TEST(GodUnitsService, ReplacingTheSetKeepsOneSubscriptionPerUnitAndSkipsDestroyedOnes) {
    GodField f;
    f.service.SetUnits(f.units);
    Engine::Destroy(&f.units[2]->gameObject());
    f.world.Step(1);
    EXPECT_EQ(f.service.Units().size(), 2u) << "a destroyed unit no longer counts as one of the set";
    f.service.SetUnits({f.units[0], f.units[1], f.units[0]});
    EXPECT_EQ(f.service.Units().size(), 3u) << "a repeat is kept as handed over";
    f.service.SetUnits({f.units[0]});
    EXPECT_EQ(f.service.TotalUnitCount, 1);
    const float before = f.service.CurrentHealth;
    const int changesBefore = f.changed;
    f.units[0]->Damage(UnitTestSupport::Hit(3.0f));
    EXPECT_FLOAT_EQ(f.service.CurrentHealth, before - 3.0f) << "subtracted once";
    EXPECT_EQ(f.changed, changesBefore + 1);
    f.units[1]->Damage(UnitTestSupport::Hit(100.0f));
    EXPECT_EQ(f.changed, changesBefore + 1) << "a unit of an old set reports nothing";
    EXPECT_EQ(f.service.UnitCount(), 1);
}

TEST(GodUnitsService, GearFreezeAndClearActOnTheLivingUnits) {
    GodField f;
    f.service.SetUnits(f.units);
    f.units[0]->Damage(UnitTestSupport::Hit(100.0f));
    f.units[1]->SetFreezeMoves(2);
    f.service.FreezeTick();
    EXPECT_EQ(f.units[1]->FreezeMoves(), 1);
    const float power = f.service.Power();
    EXPECT_GT(power, 0.0f);
    f.service.SetGear(3);
    EXPECT_GT(f.service.MaxHealth, 30.0f);
    EXPECT_GT(f.service.Power(), power);
    f.service.ClearUnits();
    EXPECT_EQ(f.service.UnitCount(), 0);
    EXPECT_EQ(f.service.TotalUnitCount, 0);
    EXPECT_FLOAT_EQ(f.service.MaxHealth, 0.0f);
    EXPECT_FLOAT_EQ(f.service.Power(), 0.0f);
}

}  // namespace
