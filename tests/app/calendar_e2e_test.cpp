// The daily reward calendar in the built game: a returning player at level 13 (the old-key
// fixture tests/fixtures/calendar/) meets the menu's popup chain on the first start
// (tests/scripts/calendar.json): the offer, the calendar over it, whose closing takes day 1, the
// reminders question answered later, then the offer closed; the Shop button stays locked. The
// picture of the open window is drawn, day 1's land-scaled gold and its vibration are recorded,
// and the next start loads the claim and the one question asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/fixture_run.h"
#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::GameRun;

TEST(CalendarEndToEnd, TheFirstMenuVisitMeetsTheChainsPopupsInOrderAndClosingTheCalendarTakesDayOne) {
    const AppTestSupport::FixtureRun game("calendar");
    const std::string script = "tests/scripts/calendar.json";
    // Started from the data directory, so the script's picture lands there.
    const AppTestSupport::ScriptRun run = game.Play(script, "", game.data());
    ASSERT_TRUE(AppTestSupport::PlayedEveryStep(run));
    EXPECT_FALSE(run.Has("\n[E] ")) << run.output;
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(game.data() / "calendar.png"));
    // Day 1 of the second land: 100 gold times two.
    EXPECT_EQ(game.Pref("G_PlayerMoney"), 300 + 200);
    std::ifstream haptics(game.data() / "trace/haptics.jsonl");
    const std::string vibrations((std::istreambuf_iterator<char>(haptics)), std::istreambuf_iterator<char>());
    EXPECT_NE(vibrations.find("\"call\":\"Vibrate\""), std::string::npos) << vibrations;

    const AppTestSupport::GameRun next = game.NextStart();
    ASSERT_EQ(next.status, 0) << next.output;
    const nlohmann::json loaded = game.LoadedSave();
    ASSERT_TRUE(loaded.is_object() && loaded.contains("DailyRewardsSave")) << next.output;
    EXPECT_EQ(loaded["DailyRewardsSave"]["ClaimedRewards"], nlohmann::json::array({0}));
    EXPECT_EQ(loaded["DailyRewardsSave"]["CurrentDay"], 1);
    ASSERT_TRUE(loaded.contains("NotificationPermission")) << next.output;
    EXPECT_EQ(loaded["NotificationPermission"]["PromptShownCount"], 1);
}

}  // namespace
