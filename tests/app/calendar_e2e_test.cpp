// The daily reward calendar in the built game: a returning player at level 13 (the old-key
// fixture tests/fixtures/calendar/) finds the calendar unlocked on the first start, opens it from
// the menu button (tests/scripts/calendar.json), and closing the window takes day 1; the picture
// of the open window is drawn and the next start loads the claim.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::GameRun;
using AppTestSupport::PlayIn;
using AppTestSupport::ReadJson;

const std::filesystem::path kSource = BOWFOLK_SOURCE_DIR;

TEST(CalendarEndToEnd, TheMenuButtonOpensTheCalendarAndClosingItTakesTheFirstDay) {
    Engine::Testing::TempDirectory data;
    AppTestSupport::CopyFixture("calendar", data.path());
    const std::filesystem::path script = kSource / "tests/scripts/calendar.json";
    // Started from the data directory, so the script's picture lands there.
    const GameRun run = PlayIn(data.path(), "--script '" + script.string() + "'", data.path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.HasLine(AppTestSupport::AllStepsPassed(script))) << run.output;
    EXPECT_FALSE(run.Has("\n[E] ")) << run.output;
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(data.path() / "calendar.png"));

    std::filesystem::remove(data.path() / "savefile.loaded.json");
    const GameRun next = PlayIn(data.path(), "--frames 60", std::filesystem::temp_directory_path());
    ASSERT_EQ(next.status, 0) << next.output;
    const nlohmann::json loaded = ReadJson(data.path() / "savefile.loaded.json");
    ASSERT_TRUE(loaded.is_object() && loaded.contains("DailyRewardsSave")) << next.output;
    EXPECT_EQ(loaded["DailyRewardsSave"]["ClaimedRewards"], nlohmann::json::array({0}));
    EXPECT_EQ(loaded["DailyRewardsSave"]["CurrentDay"], 1);
}

}  // namespace
