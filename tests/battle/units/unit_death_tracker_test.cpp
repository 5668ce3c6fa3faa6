/*
 * Tests the money paid for a kill: a tracker on the unit listens for its death and sends a
 * UnitKilled signal carrying the reward. The bus, multiplier, bonus and doubling are set on the
 * tracker before the unit is hit, and a subscriber collects every amount paid.
 */
#include "battle/units/unit_death_tracker.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/di/signal_bus.h"
#include "framework/game/neighbour_signals.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Bowfolk::UnitDeathTracker;

struct RewardCase {
    int multiplier;
    int bonus;
    bool doubled;
    int expected;
};

class UnitDeathTrackerReward : public testing::TestWithParam<RewardCase> {};

TEST_P(UnitDeathTrackerReward, EachDeathPaysTheKillValueOnce) {
    UnitTestSupport::Battlefield field;
    Bowfolk::Unit* unit = field.Make("Units/Figure");
    ASSERT_NE(unit, nullptr);
    auto bus = std::make_shared<Engine::SignalBus>();
    bus->DeclareSignal<Bowfolk::UnitKilled>();
    std::vector<int> paid;
    auto sub = bus->Subscribe<Bowfolk::UnitKilled>(
        [&](const Bowfolk::UnitKilled& s) { paid.push_back(s.MoneyReward()); });
    auto* tracker = unit->gameObject().AddComponent<UnitDeathTracker>();
    tracker->SetSignalBus(bus);
    // A multiplier of 0 in the table means the setter is not called, which tests the default.
    if (GetParam().multiplier) tracker->SetMultiplier(GetParam().multiplier);
    tracker->SetKillBonus(GetParam().bonus);
    if (GetParam().doubled) tracker->DoubleReward();
    EXPECT_EQ(tracker->RewardMoney(), GetParam().expected);

    unit->Damage(UnitTestSupport::Hit(100));
    // Hits a unit that is already dead, which must not pay again.
    unit->Damage(UnitTestSupport::Hit(100));
    EXPECT_EQ(paid, std::vector<int>{GetParam().expected});
}

// The bonus is added before multiplying: (5 + 4) * 3 * 2 = 54, and (5 + 1) * 2 = 12.
INSTANTIATE_TEST_SUITE_P(Table, UnitDeathTrackerReward,
                         testing::Values(RewardCase{0, 0, false, 5}, RewardCase{3, 4, true, 54},
                                         RewardCase{2, 1, false, 12}));

}  // namespace
