// The built game's battle trace: what a run of the first level and of a later level from the main
// menu leaves in <data dir>/trace/battle.jsonl.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

struct TracedRun {
    int status = -1;
    std::string output;
    std::vector<nlohmann::json> trace;

    // The first line of the signal at or after `from`; -1 when none.
    int Find(const std::string& signal, int from = 0) const {
        for (int i = from; i < static_cast<int>(trace.size()); ++i)
            if (trace[static_cast<size_t>(i)]["signal"] == signal) return i;
        return -1;
    }
    bool Has(const std::string& line) const { return output.find(line) != std::string::npos; }
};

// Runs the built game headless from the source tree on the data directory, then reads its trace.
TracedRun Play(const Engine::Testing::TempDirectory& data, const std::string& arguments) {
    const std::string command = std::string("cd '") + BOWFOLK_SOURCE_DIR + "' && '" + BOWFOLK_EXECUTABLE +
                                "' --headless --seed 1 --data-dir '" + data.path().string() + "' " +
                                arguments + " 2>&1";
    TracedRun run;
    const AppTestSupport::GameRun played = AppTestSupport::Run(command);
    run.status = played.status;
    run.output = played.output;
    run.trace = AppTestSupport::ReadJsonLines(data / "trace/battle.jsonl");
    return run;
}

TEST(BattleTrace, TheFirstLevelStartsAtOnceAndThePlayersTurnBeginsThreeAndAQuarterSecondsLater) {
    Engine::Testing::TempDirectory data;
    const TracedRun run = Play(data, "--frames 600");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* line :
         {"[I] Loading: Map loading time: ", "[I] Loading: Instantiate time: ", "[I] Loading: Full time: "})
        EXPECT_TRUE(run.Has(line)) << line << "\n" << run.output;
    const int started = run.Find("LevelStarted");
    ASSERT_GE(started, 0) << run.output;
    EXPECT_EQ(run.trace[static_cast<size_t>(started)]["level"]["levelId"], 0);
    const int turn = run.Find("TurnBegin");
    ASSERT_GT(turn, started);
    EXPECT_EQ(run.trace[static_cast<size_t>(turn)]["side"], "player");
    const double waited = run.trace[static_cast<size_t>(turn)]["time"].get<double>() -
                          run.trace[static_cast<size_t>(started)]["time"].get<double>();
    EXPECT_NEAR(waited, 3.25, 3.0 / 60.0 + 1e-6);
    const int turnEnd = run.Find("TurnEnd");
    EXPECT_TRUE(turnEnd < 0 || turnEnd > turn) << "no turn ends before the first begins";
    EXPECT_EQ(run.Find("StartEntryPopupsChain"), -1) << "the first level opens no menu";
    EXPECT_TRUE(run.Has("; battle: level 1 in progress\n")) << "the summary names the battle\n" << run.output;
}

TEST(BattleTrace, AReturningPlayersLevelOpensTheMenuAndPlayStartsIt) {
    Engine::Testing::TempDirectory data;
    // Progress kept under the old preference keys, from before the save file.
    std::filesystem::copy_file(
        std::filesystem::path(BOWFOLK_SOURCE_DIR) / "tests/scripts/fixtures/old_keys_level_3_prefs.json",
        data / "prefs.json");
    const TracedRun run = Play(data, "--script tests/scripts/menu_play.json");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has("[Script] 12 of 12 steps passed")) << run.output;
    const int chain = run.Find("StartEntryPopupsChain");
    ASSERT_GE(chain, 0) << run.output;
    // The first menu visit of the run offers the starter pack, which the script closes.
    EXPECT_EQ(run.trace[static_cast<size_t>(chain)]["hasProposalScreen"], true);
    const int started = run.Find("LevelStarted", chain);
    ASSERT_GT(started, chain);
    EXPECT_EQ(run.trace[static_cast<size_t>(started)]["level"]["levelId"], 2);
    EXPECT_EQ(run.Find("LevelStarted"), started) << "play starts the level once";
}

// The free daily reward is due for a player at level 5 who has never taken it: the start-up ends
// in the main menu, whose arrival starts the entry-popup chain once, and the reward shows once.
TEST(BattleTrace, TheWayIntoTheMenuStartsTheEntryPopupChainOnce) {
    Engine::Testing::TempDirectory data;
    Engine::Testing::WriteFile(data / "prefs.json",
                               R"({"format": 1, "entries": {"G_CurrentLevel": {"type": "int", "value": 4},)"
                               R"( "G_LevelsPlayed": {"type": "int", "value": 4}}})");
    const TracedRun run = Play(data, "--frames 180");
    ASSERT_EQ(run.status, 0) << run.output;
    const int chain = run.Find("StartEntryPopupsChain");
    ASSERT_GE(chain, 0) << run.output;
    EXPECT_EQ(run.Find("StartEntryPopupsChain", chain + 1), -1)
        << "a second chain at frame " << run.trace[static_cast<size_t>(chain)]["frame"];
    int shown = 0;
    for (const nlohmann::json& line : run.trace)
        if (line["signal"] == "PopupAnalyticsEvent" && line["popupId"] == "daily_free_reward" &&
            line["showReason"] == "launch" && line["result"] == "show")
            ++shown;
    EXPECT_EQ(shown, 1) << run.output;
}

// The bomb volley's blasts kill inside physics steps, whose fixed time lags the frame's: each
// line carries the game time of the frame it happened in, so the times never go back.
TEST(BattleTrace, EveryLineCarriesTheGameTimeOfItsFrame) {
    Engine::Testing::TempDirectory data;
    // The bomb unlocks at level id 1: the replay starts from that level's fixture.
    std::filesystem::copy(std::filesystem::path(BOWFOLK_SOURCE_DIR) / "tests/fixtures/bomb_ability",
                          data.path(), std::filesystem::copy_options::recursive);
    const TracedRun run = Play(data, "--script tests/scripts/bomb_ability.json");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_GE(run.Find("ArrowExplosion"), 0) << run.output;
    ASSERT_GE(run.Find("UnitKilled"), 0) << run.output;
    for (size_t i = 1; i < run.trace.size(); ++i) {
        const nlohmann::json& before = run.trace[i - 1];
        const nlohmann::json& line = run.trace[i];
        SCOPED_TRACE(before.dump() + "\n" + line.dump());
        const double time = line["time"].get<double>(), earlier = before["time"].get<double>();
        if (line["frame"] == before["frame"]) {
            EXPECT_EQ(time, earlier) << "one time a frame";
        } else {
            EXPECT_GT(line["frame"].get<int64_t>(), before["frame"].get<int64_t>());
            EXPECT_GE(time, earlier) << "time goes on";
        }
    }
}

}  // namespace

namespace {

// The ability popup's replay on its fixture: the bomb button's ad face opens the popup, whose
// rewarded action is shown once under the ability's placement; the claim's bombs go off with the
// next volley, and the stock stays empty.
TEST(BattleTrace, TheAbilityPopupsRewardedActionGivesTheNextVolleyItsBombs) {
    Engine::Testing::TempDirectory data;
    std::filesystem::copy(std::filesystem::path(BOWFOLK_SOURCE_DIR) / "tests/fixtures/ability_popup",
                          data.path(), std::filesystem::copy_options::recursive);
    const TracedRun run = Play(data, "--script tests/scripts/ability_popup.json");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has("[Script] 22 of 22 steps passed")) << run.output;
    std::ifstream in(data / "trace/ads.jsonl");
    int shown = 0, watched = 0;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json call = nlohmann::json::parse(line);
        if (call.value("format", "") != "rewarded" || call.value("placement", "") != "Bombs_popup_claim")
            continue;
        shown += call.value("call", "") == "Show" ? 1 : 0;
        watched += call.value("call", "") == "Finished" && call.value("result", "") == "Watched" ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(watched, 1);
    EXPECT_GE(run.Find("ArrowExplosion"), 0) << run.output;
    EXPECT_TRUE(run.Has("[UIAbilities] Bombs applied by a claim; the stock stays at 0")) << run.output;
}

}  // namespace
