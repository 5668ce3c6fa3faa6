// The main menu's calendar button on the shipped menu: hidden until the calendar unlocks, then
// the current day with a marker while a day is open, and a press that opens the window.
#include "meta/daily_rewards/ui/daily_rewards_button.h"

#include <gtest/gtest.h>

#include "tests/meta/daily_rewards/ui/calendar_window_rig.h"

namespace {

using CalendarWindowTesting::CalendarWindowWorld;

const std::string kButton = "UIMenuScreen/DailyRewardsButton/Button";

TEST(DailyRewardsButton, HiddenUntilTheCalendarUnlocksThenTheDayWithAMarkerWhileADayIsOpen) {
    CalendarWindowWorld f;
    f.OpenMenu();
    EXPECT_FALSE(f.w.driver.IsActive(kButton));

    f.c.Unlock();
    EXPECT_TRUE(f.w.driver.IsActive(kButton));
    EXPECT_EQ(f.w.driver.ReadText(kButton + "/Label"), "Day 1");
    EXPECT_TRUE(f.w.driver.IsActive(kButton + "/Marker"));

    f.c.calendar->ApplyAndClaimReward(0);
    EXPECT_FALSE(f.w.driver.IsActive(kButton + "/Marker"));

    f.c.SetLocal(Engine::DateTime(2026, 3, 3, 7, 30, 0));
    f.c.calendar->CheckNextRewards();
    EXPECT_EQ(f.w.driver.ReadText(kButton + "/Label"), "Day 2");
    EXPECT_TRUE(f.w.driver.IsActive(kButton + "/Marker"));

    ASSERT_TRUE(f.w.driver.Click(kButton));
    f.w.world.Step(3);
    EXPECT_TRUE(f.WindowOpen());
    ASSERT_EQ(f.analytics->records.size(), 1u);
    EXPECT_EQ(f.analytics->records[0].showReason, "tap");
}

}  // namespace
