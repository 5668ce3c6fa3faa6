// The built game enters the slingshot mode from the main menu's slingshot button and leaves it
// again: what the run leaves in <data dir>/trace/slingshot.jsonl and the picture of the level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

struct TracedRun {
    AppTestSupport::GameRun run;
    std::vector<nlohmann::json> trace;

    // The first line of the signal at or after `from`; -1 when none.
    int Find(const std::string& signal, int from = 0) const {
        for (int i = from; i < static_cast<int>(trace.size()); ++i)
            if (trace[static_cast<size_t>(i)]["signal"] == signal) return i;
        return -1;
    }
};

// Plays the script on a copy of the fixture, from a scratch folder that takes the pictures.
TracedRun Play(const Engine::Testing::TempDirectory& work, const std::string& fixture,
               const std::string& script) {
    const std::filesystem::path data = work / "data";
    std::filesystem::create_directory(data);
    AppTestSupport::CopyFixture(fixture, data);
    TracedRun traced;
    traced.run = AppTestSupport::PlayIn(
        data, "--script '" + (std::filesystem::path(BOWFOLK_SOURCE_DIR) / script).string() + "'",
        work.path());
    traced.trace = AppTestSupport::ReadJsonLines(data / "trace/slingshot.jsonl");
    return traced;
}

TEST(SlingshotEnter, TheMenusSlingshotButtonBuildsLevelOneAndBackReturnsToTheMenu) {
    Engine::Testing::TempDirectory work;
    const std::string script = "tests/scripts/slingshot_enter.json";
    const TracedRun played = Play(work, "slingshot", script);
    ASSERT_EQ(played.run.status, 0) << played.run.output;
    EXPECT_TRUE(
        played.run.Has(AppTestSupport::AllStepsPassed(std::filesystem::path(BOWFOLK_SOURCE_DIR) / script)))
        << played.run.output;

    const int menu = played.Find("SlingshotSwitchToMenu");
    ASSERT_GE(menu, 0) << played.run.output;
    const int created = played.Find("SlingshotLevelCreated", menu);
    ASSERT_GT(created, menu) << "the level is built on the switch to the menu";
    EXPECT_EQ(played.trace[static_cast<size_t>(created)]["level"], 1);
    EXPECT_EQ(played.Find("SlingshotLevelCreated"), created) << "one level per visit";
    for (const nlohmann::json& line : played.trace) {
        EXPECT_TRUE(line["frame"].is_number_integer()) << line;
        EXPECT_TRUE(line["time"].is_number()) << line;
    }
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(work / "slingshot.png"));
    EXPECT_FALSE(played.run.Has("[E] ")) << "no error on the way in and out\n" << played.run.output;
}

// The proposal the menu opens has its own way in: its Play enters the mode.
TEST(SlingshotEnter, TheProposalsPlayEntersTheModeToo) {
    Engine::Testing::TempDirectory work;
    Engine::Testing::WriteFile(work / "proposal.json", R"({"timeout": 60, "steps": [
        {"step": "wait", "object": "ScreenCanvas/Screens/OpenSlingshotGameScreen", "active": true},
        {"step": "wait", "seconds": 1.0},
        {"step": "tap", "path": "OpenSlingshotGameScreen/Panel/EnterButton"},
        {"step": "wait", "signal": "SlingshotLevelCreated"},
        {"step": "wait", "object": "ScreenCanvas/Screens/SlingshotUIMenuScreen", "active": true}]})");
    const TracedRun played = Play(work, "slingshot", work / "proposal.json");
    ASSERT_EQ(played.run.status, 0) << played.run.output;
    EXPECT_TRUE(played.run.Has("[Script] 5 of 5 steps passed")) << played.run.output;
    EXPECT_GE(played.Find("SlingshotLevelCreated"), 0) << played.run.output;
}

}  // namespace
