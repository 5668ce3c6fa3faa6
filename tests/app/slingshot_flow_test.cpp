// The built game meets the slingshot mode's proposal in the menu's popup chain, plays it, sees the
// mode's level built and goes back: the order of the mode's signals in <data dir>/trace/
// slingshot.jsonl, and what the next start reads back from the save.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

// The signal names of the trace, in order.
std::vector<std::string> Signals(const std::filesystem::path& trace) {
    std::vector<std::string> names;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line)["signal"]);
    return names;
}

// Where a signal first occurs at or after `from`; -1 when it does not.
int Find(const std::vector<std::string>& names, const std::string& signal, int from = 0) {
    for (int i = from; i < static_cast<int>(names.size()); ++i)
        if (names[static_cast<size_t>(i)] == signal) return i;
    return -1;
}

TEST(SlingshotFlow, TheProposalsPlayEntersTheModeThroughItsChainsAndTheMenuButtonLeavesIt) {
    Engine::Testing::TempDirectory work;
    const std::filesystem::path data = work / "data";
    std::filesystem::create_directory(data);
    AppTestSupport::CopyFixture("slingshot", data);
    const std::filesystem::path script =
        std::filesystem::path(BOWFOLK_SOURCE_DIR) / "tests/scripts/slingshot_proposal.json";
    const AppTestSupport::GameRun run = AppTestSupport::PlayIn(data, "--script '" + script.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has(AppTestSupport::AllStepsPassed(script))) << run.output;
    EXPECT_FALSE(run.Has("[E] ")) << run.output;

    const std::vector<std::string> names = Signals(data / "trace/slingshot.jsonl");
    const int loaded = Find(names, "SlingshotSceneLoaded");
    const int menu = Find(names, "SlingshotSwitchToMenu", loaded);
    const int created = Find(names, "SlingshotLevelCreated", menu);
    ASSERT_GE(loaded, 0) << run.output;
    EXPECT_GT(menu, loaded);
    EXPECT_GT(created, menu);
    // Leaving: the attempt is left, then the mode's scene goes during the main load and the main
    // game is back.
    const int leaving = Find(names, "SlingshotAttemptLeaving", created);
    ASSERT_GT(leaving, created);
    const int exited = Find(names, "SlingshotExited", leaving);
    EXPECT_GT(exited, leaving);
    EXPECT_GT(Find(names, "SlingshotExited", exited + 1), exited)
        << "once at the unload, once after the load";

    // The next start reads the entry and the mode's records back.
    const AppTestSupport::GameRun next = AppTestSupport::NextStart(data);
    ASSERT_EQ(next.status, 0) << next.output;
    const nlohmann::json save = AppTestSupport::ReadJson(data / "savefile.loaded.json");
    ASSERT_TRUE(save.is_object()) << next.output;
    EXPECT_EQ(save["Proposals"].value("HasEnteredSlingshot", false), true) << save["Proposals"].dump();
    ASSERT_TRUE(save.contains("SlingshotGameStatistics")) << save.dump(1);
    EXPECT_TRUE(save["SlingshotGameStatistics"]["Levels"].empty()) << "no launch was made";
    ASSERT_TRUE(save.contains("SlingshotLevelProgressData")) << save.dump(1);
    EXPECT_EQ(save["SlingshotLevelProgressData"].value("Distance", -1.0), 0.0);
}

}  // namespace
