// The built game over the stand-in games service: what a won first level leaves in
// <data dir>/achievements.json and trace/games_services.jsonl, the menu's achievements window,
// and a start-up whose sign-in fails inside the games service.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/game_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using Json = nlohmann::json;

// A missing file gives an empty vector, since the first getline fails at once. A line that is not
// valid JSON, a blank one included, makes Json::parse throw, which fails the calling test.
std::vector<Json> JsonLines(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

// A match counts only at the very start of the output or right after a newline, so the prefix
// quoted in the middle of a line is passed over. With "[E] a\nx [E] b" and the prefix "[E] ", the
// match at 0 counts and the one at 8 follows a space, so the result is 1.
size_t LinesWith(const std::string& output, const std::string& prefix) {
    size_t count = 0;
    for (size_t at = output.find(prefix); at != std::string::npos; at = output.find(prefix, at + 1))
        if (at == 0 || output[at - 1] == '\n') ++count;
    return count;
}

// Runs the built game headless, drawn offscreen, on the source tree's data and the data directory,
// from the data directory (where a script's pictures land).
AppTestSupport::GameRun Play(const Engine::Testing::TempDirectory& data, const std::string& arguments) {
    const std::string source = BOWFOLK_SOURCE_DIR;
    // The `&&` keeps the game from starting when the change of directory fails, and the closing
    // `2>&1` merges the error stream into the output the tests search.
    return AppTestSupport::Run("cd '" + data.path().string() +
                               "' && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen '" BOWFOLK_EXECUTABLE
                               "' --headless --seed 1 --assets '" +
                               source + "/data' --data-dir '" + data.path().string() + "' " + arguments +
                               " 2>&1");
}

// Gives the argument in the form Play appends to its command line, with the path already quoted
// for the shell.
std::string Script(const char* name) {
    return std::string("--script '") + BOWFOLK_SOURCE_DIR + "/tests/scripts/" + name + "'";
}

TEST(GamesServices, AWonFirstLevelSignsInAndLeavesTheShotTheWinAndEveryKillInTheAchievements) {
    Engine::Testing::TempDirectory data;
    const AppTestSupport::GameRun run = Play(data, Script("level1_win.json"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has("[GamesServiceStandIn] Signed in as Player (interactive)")) << "a first launch asks";
    EXPECT_TRUE(run.HasLine("[I] [GooglePlaySocialService] Achievement Unlock success FirstShot"))
        << run.output;
    EXPECT_TRUE(run.HasLine("[I] [GooglePlaySocialService] Achievement Unlock success FirstWin"));

    // The expected number comes from the run's own battle trace, so the test does not depend on
    // how many units this level happens to hold.
    int kills = 0;
    for (const Json& line : JsonLines(data / "trace/battle.jsonl"))
        if (line["signal"] == "UnitKilled") ++kills;
    // Without a kill the step and increment checks further down would compare zero with zero and
    // prove nothing.
    ASSERT_GT(kills, 0);
    std::ifstream store(data / "achievements.json");
    const Json kept = Json::parse(store);
    EXPECT_EQ(kept["signedIn"], true);
    const Json& achievements = kept["achievements"];
    EXPECT_EQ(achievements["FirstShot"]["unlocked"], true);
    EXPECT_EQ(achievements["FirstWin"]["unlocked"], true);
    // The data directory is new for this test, so the steps start from nothing and both
    // achievements must hold exactly this run's kills.
    EXPECT_EQ(achievements["UnitKillsA"]["steps"], kills);
    EXPECT_EQ(achievements["UnitKillsB"]["steps"], kills);

    const std::vector<Json> calls = JsonLines(data / "trace/games_services.jsonl");
    // Stops here when the trace is too short, because the next checks index entries 0 to 2.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0]["call"], "SetDebugLogEnabled");
    EXPECT_EQ(calls[1]["call"], "Activate");
    EXPECT_EQ(calls[2]["call"], "ManuallyAuthenticate");
    EXPECT_EQ(calls[2]["status"], "Success");
    // Each kill moves both UnitKillsA and UnitKillsB by a call of its own, so 5 kills would give
    // 10 calls, each of which has to report ok.
    int increments = 0;
    for (const Json& call : calls)
        if (call["call"] == "IncrementAchievement") {
            EXPECT_EQ(call["ok"], true) << call;
            ++increments;
        }
    EXPECT_EQ(increments, 2 * kills) << "two increments a kill";
}

TEST(GamesServices, TheMenusAchievementsButtonOpensTheWindowAndClosingItIsUserClosedUI) {
    Engine::Testing::TempDirectory data;
    // The preferences must be in place before Play, since the game process reads its data
    // directory on its own. A failed copy throws and ends the test.
    std::filesystem::copy_file(
        std::filesystem::path(BOWFOLK_SOURCE_DIR) / "tests/scripts/fixtures/old_keys_level_3_prefs.json",
        data / "prefs.json");
    const AppTestSupport::GameRun run = Play(data, Script("achievements.json"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.HasLine("[I] [GooglePlaySocialService] ShowAchievementsUI status: UserClosedUI"))
        << run.output;
}

TEST(GamesServices, ASignInThatFailsInsideTheGamesServiceStillReachesTheBattleWithOneErrorLine) {
    Engine::Testing::TempDirectory data;
    {
        // The inner scope closes the stream, so the settings are fully written to disk before the
        // game is started on them.
        std::ofstream settings(data / "games_services.json");
        settings << R"({"silentSignIn": "InternalError", "interactiveSignIn": "InternalError"})";
    }
    // No script drives this run; it is given a frame count instead.
    const AppTestSupport::GameRun run = Play(data, "--frames 600");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has("; battle: level 1 in progress")) << run.output;
    // An exact count rather than a search: together with the next check it proves that the sign-in
    // failure is the only error line in the output.
    EXPECT_EQ(LinesWith(run.output, "[E] "), 1u) << run.output;
    EXPECT_TRUE(
        run.HasLine("[E] [GamesServiceStandIn] Interactive sign-in failed: InternalError; the player stays "
                    "signed out"));
    // Signed out, the shots move nothing and say nothing.
    EXPECT_FALSE(run.Has("[GooglePlaySocialService] Achievement"));
}

}  // namespace
