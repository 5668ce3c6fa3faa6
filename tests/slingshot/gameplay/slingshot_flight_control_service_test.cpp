/*
 * Checks how steering input slows flight time and spends a per-shot budget of real seconds.
 * ResetForShot fills the budget, SetControl turns steering on or off by its engagement, and Tick
 * then moves the time scale and drains the budget. Stop, an empty budget, bad numbers and absent
 * settings are the ways steering ends or never begins.
 */
#include "slingshot/gameplay/slingshot_flight_control_service.h"

#include <gtest/gtest.h>

#include <memory>

#include "slingshot/gameplay/slingshot_game_settings.h"

namespace {

using SlingshotGame::SlingshotFlightControlService;
using SlingshotGame::SlingshotGameSettings;

struct FlightControlFixture : testing::Test {
    std::shared_ptr<SlingshotGameSettings> settings = std::make_shared<SlingshotGameSettings>();
    // Member order matters: the service is built from the settings above, and the subscription
    // below needs both the service and the counter, so it comes last and is destroyed first.
    SlingshotFlightControlService control{settings};
    int activeChanges = 0;
    Engine::Connection heard = control.OnActiveChanged().Subscribe([this](bool) { ++activeChanges; });

    // Ticks real time in 0.01 s steps.
    void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest step count, so a quotient such as 9.999
        // still gives 10 ticks.
        for (int i = 0; i < static_cast<int>(seconds / 0.01f + 0.5f); ++i) control.Tick(0.01f);
    }
};

TEST_F(FlightControlFixture, SteeringSlowsFlightTimeToHalfInATenthAndRecoversInTwoTenths) {
    control.ResetForShot();
    control.SetControl(1.0f, 1.0f);
    ASSERT_TRUE(control.IsActive());
    const struct {
        float after;
        float scale;
    } slowing[] = {{0.05f, 0.75f}, {0.1f, 0.5f}, {0.2f, 0.5f}};
    float elapsed = 0.0f;
    for (const auto& s : slowing) {
        // The table's times are totals since steering began, so only the difference is run: 0.05,
        // 0.05 and then 0.1 s.
        Run(s.after - elapsed);
        elapsed = s.after;
        EXPECT_NEAR(control.TimeScale(), s.scale, 1e-4f) << "after " << s.after << " s of steering";
    }
    control.SetControl(0.0f, 0.0f);
    EXPECT_FALSE(control.IsActive());
    Run(0.1f);
    // Slowing covers 0.5 in 0.1 s, but recovery takes 0.2 s, so 0.1 s after release the scale is
    // 0.5 + 0.25.
    EXPECT_NEAR(control.TimeScale(), 0.75f, 1e-4f);
    Run(0.1f);
    EXPECT_NEAR(control.TimeScale(), 1.0f, 1e-4f);
    EXPECT_NEAR(control.RemainingTime(), 5.0f - 0.2f, 1e-3f) << "the budget drains only while active";
}

TEST_F(FlightControlFixture, AnEngagementAtTheThresholdDoesNotActivate) {
    control.ResetForShot();
    // Engagement must exceed the threshold: exactly 0.05 stays off, 0.06 turns on. The single
    // change counted below shows that the rejected call raised no signal.
    control.SetControl(1.0f, 0.05f);
    EXPECT_FALSE(control.IsActive());
    control.SetControl(1.0f, 0.06f);
    EXPECT_TRUE(control.IsActive());
    EXPECT_EQ(activeChanges, 1);
}

TEST_F(FlightControlFixture, AnEmptyBudgetTurnsSteeringOffUntilTheNextShot) {
    // Set before the reset, which fills the budget. Running 0.2 s against 0.1 s must leave exactly
    // 0, not a negative rest.
    settings->flightControlDuration = 0.1f;
    control.ResetForShot();
    control.SetControl(-0.5f, 1.0f);
    Run(0.2f);
    EXPECT_FALSE(control.IsActive());
    EXPECT_FLOAT_EQ(control.RemainingTime(), 0.0f);
    control.SetControl(1.0f, 1.0f);
    EXPECT_EQ(control.Control(), 0.0f);
    EXPECT_EQ(control.Engagement(), 0.0f);
    EXPECT_FALSE(control.IsActive());
    control.ResetForShot();
    EXPECT_FLOAT_EQ(control.NormalizedCharge(), 1.0f);
}

TEST_F(FlightControlFixture, StopRestoresNormalTimeAtOnceAndKeepsTheBudget) {
    control.ResetForShot();
    control.SetControl(1.0f, 1.0f);
    Run(0.1f);
    control.Stop();
    // Unlike releasing the control, which eases back over 0.2 s, Stop jumps straight from 0.5 to
    // 1.
    EXPECT_FLOAT_EQ(control.TimeScale(), 1.0f);
    EXPECT_FALSE(control.IsActive());
    EXPECT_NEAR(control.RemainingTime(), 4.9f, 1e-3f);
}

TEST_F(FlightControlFixture, NegativeOrNonFiniteTicksAndInputsCountAsNothing) {
    control.ResetForShot();
    control.SetControl(1.0f, 1.0f);
    control.Tick(-1.0f);
    // A NaN subtracted from the budget would make every later value NaN, so such a tick must
    // change nothing.
    control.Tick(std::nanf(""));
    EXPECT_FLOAT_EQ(control.RemainingTime(), 5.0f);
    EXPECT_FLOAT_EQ(control.TimeScale(), 1.0f);
    // Steering is active here, so bad input has to replace the old control with 0, not leave it
    // standing.
    control.SetControl(std::nanf(""), std::nanf(""));
    EXPECT_EQ(control.Control(), 0.0f);
    EXPECT_FALSE(control.IsActive());
}

TEST(SlingshotFlightControlServiceWithoutSettings, NeverSteers) {
    SlingshotFlightControlService control;
    control.ResetForShot();
    control.SetControl(1.0f, 1.0f);
    control.Tick(0.1f);
    EXPECT_FALSE(control.IsActive());
    EXPECT_FLOAT_EQ(control.TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(control.NormalizedCharge(), 0.0f);
}

}  // namespace
