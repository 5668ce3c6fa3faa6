// The development build's developer tools through the built game, on a copy of the slingshot
// fixture: the debug panel's Game tab runs the level check on the battle behind the menu and the
// command that makes the tavern tutorial due again, and in the slingshot mode the level buttons'
// Complete ends a running attempt at once, so the win screen opens with the distance flown so far. On a new player's data the check runs on level 1.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

TEST(DevToolsScript, TheLevelCheckFindsTheLevelFinishableAndCompleteEndsTheAttemptWithItsDistance) {
    Engine::Testing::TempDirectory work;
    const std::filesystem::path data = work / "data";
    std::filesystem::create_directory(data);
    AppTestSupport::CopyFixture("slingshot", data);
    // Tickets for the attempt (the fixture's player has none).
    nlohmann::json prefs = AppTestSupport::ReadJson(data / "prefs.json");
    prefs["entries"]["G_SlingshotTicket"] = {{"type", "int"}, {"value", 3}};
    // The tavern tutorial already shown, for the developer command to make it due again.
    prefs["entries"]["HeroTavernTutorialShown"] = {{"type", "int"}, {"value", 1}};
    std::ofstream(data / "prefs.json") << prefs.dump(2);
    const std::filesystem::path script = std::filesystem::path(BOWFOLK_SOURCE_DIR) / "tests/scripts/dev_tools.json";
    const AppTestSupport::GameRun run = AppTestSupport::PlayIn(data, "--script '" + script.string() + "'", work.path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has(AppTestSupport::AllStepsPassed(script))) << run.output;
    EXPECT_TRUE(run.Has("This level can be finished.")) << run.output;
    EXPECT_TRUE(run.Has("'odysseus' is back to not bought and the tavern tutorial is due again")) << run.output;
    EXPECT_FALSE(run.Has("This level can't be finished.")) << run.output;
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(work / "win.png"));

    // The attempt ended a second into the flight: completing, not failing, some way out.
    std::ifstream in(data / "trace/slingshot.jsonl");
    std::vector<nlohmann::json> endings;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json j = nlohmann::json::parse(line);
        const std::string signal = j.value("signal", "");
        if (signal == "SlingshotLevelCompleting" || signal == "SlingshotLevelFailing") endings.push_back(j);
    }
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_EQ(endings[0]["signal"], "SlingshotLevelCompleting");
    EXPECT_GT(endings[0]["distance"].get<float>(), 1.0f);
}

TEST(DevToolsScript, TheLevelCheckReachesEveryEnemyArcherOfTheFirstLevel) {
    Engine::Testing::TempDirectory work;
    const std::filesystem::path data = work / "data";
    std::filesystem::create_directory(data);
    const std::filesystem::path script = std::filesystem::path(BOWFOLK_SOURCE_DIR) / "tests/scripts/level_check.json";
    const AppTestSupport::GameRun run =
        AppTestSupport::PlayIn(data, "--script '" + script.string() + "'", work.path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has(AppTestSupport::AllStepsPassed(script))) << run.output;
    // A real check: the battle's archers were there to aim at.
    EXPECT_TRUE(run.Has("[ShootTester] 3 enemy archers")) << run.output;
    EXPECT_FALSE(run.Has("[E] ")) << run.output;
}

}  // namespace
