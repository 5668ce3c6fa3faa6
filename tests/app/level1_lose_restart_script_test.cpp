// The lose screen's fast restart, played by the built game: tests/scripts/level1_lose_restart.json
// loses level 1 as the lose replay does, reads the panel's gold, draws the screen and presses the
// fast restart, and the battle starts again straight away, the menu and its popup chain skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

const std::filesystem::path kSource = BOWFOLK_SOURCE_DIR;

// The signal names of a battle trace, in order.
std::vector<std::string> Signals(const std::filesystem::path& trace) {
    std::vector<std::string> names;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.is_object() && entry.contains("signal"))
            names.push_back(entry["signal"].get<std::string>());
    }
    return names;
}

TEST(LoseRestartScript, TheFastRestartStartsTheBattleAgainWithoutTheMenu) {
    Engine::Testing::TempDirectory run;
    const std::filesystem::path data = run / "data";
    std::filesystem::create_directory(data);
    const std::filesystem::path script = kSource / "tests/scripts/level1_lose_restart.json";
    const AppTestSupport::GameRun played =
        AppTestSupport::PlayIn(data, "--script '" + script.string() + "'", run.path());
    ASSERT_EQ(played.status, 0) << played.output;
    static const std::regex passed("\n\\[Script\\] ([0-9]+) of \\1 steps passed\n$");
    EXPECT_TRUE(std::regex_search(played.output, passed)) << played.output;
    EXPECT_TRUE(played.Has(" expect UILoseScreen/LosePanel/Coins/Count text \"+0\": ok\n")) << played.output;
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(run / "level1_lose_restart.png"));

    const std::vector<std::string> signals = Signals(data / "trace/battle.jsonl");
    std::vector<size_t> starts;
    size_t failed = signals.size();
    for (size_t i = 0; i < signals.size(); ++i) {
        if (signals[i] == "LevelStarted") starts.push_back(i);
        if (signals[i] == "LevelFailed") failed = i;
    }
    ASSERT_EQ(starts.size(), 2u) << played.output;
    ASSERT_LT(failed, starts[1]);
    for (size_t i = failed; i < starts[1]; ++i)
        EXPECT_NE(signals[i], "StartEntryPopupsChain") << "the menu's popup chain ran before the new try";
    EXPECT_EQ(std::count(signals.begin(), signals.end(), "LevelRestarted"), 0)
        << "the lose screen rebuilds the battle without the level's restart report";
}

}  // namespace
