// The built game's analytics at start-up: the facade locked first and unlocked right after the
// modules are initialised, the test groups reported with their typed default context, and an
// AppMetrica that never activates costing the start-up ten seconds and one error, nothing more.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

// Starts the built game for a fixed number of frames and checks its start-up from two sources: the
// order of messages in the captured output, and the records in the AppMetrica trace. Play gathers
// both once the process has exited. Order is proved by comparing character offsets of known
// messages, which works because the output is one string in the order it was captured. The trace
// is kept whole here, so a test filters it by call and event itself.
struct AnalyticsRun {
    AppTestSupport::GameRun game;
    std::vector<nlohmann::json> appMetrica;

    // Gives the offset of the first occurrence. A missing fragment gives npos, the largest size_t,
    // which would sort after everything, so the test asserts the offsets it stores against npos
    // before comparing them.
    size_t At(const std::string& fragment) const { return game.output.find(fragment); }
    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> lines;
        std::istringstream in(game.output);
        // Only lines that begin with the error tag count; the same tag in the middle of a line is
        // ignored.
        for (std::string line; std::getline(in, line);)
            if (line.starts_with("[E] ")) lines.push_back(line);
        return lines;
    }
};

// Runs the built game headless from the source tree on the data directory, then reads AppMetrica's trace.
AnalyticsRun Play(const Engine::Testing::TempDirectory& data, int frames) {
    const std::string command = std::string("cd '") + BOWFOLK_SOURCE_DIR + "' && '" + BOWFOLK_EXECUTABLE +
                                "' --headless --seed 1 --data-dir '" + data.path().string() + "' --frames " +
                                std::to_string(frames) + " 2>&1";
    AnalyticsRun run;
    run.game = AppTestSupport::Run(command);
    run.appMetrica = AppTestSupport::ReadJsonLines(data / "trace/appmetrica.jsonl");
    return run;
}

TEST(AnalyticsStartup, TheTestGroupGoesToAppMetricaWithItsTypedContextAfterTheUnlock) {
    Engine::Testing::TempDirectory data;
    Engine::Testing::WriteFile(data / "remote-config.json", R"({"ab_group": "E1:a"})");
    const AnalyticsRun run = Play(data, 300);
    ASSERT_EQ(run.game.status, 0) << run.game.output;

    const size_t locked = run.At("[LockAnalyticsCommand] Analytics is locked");
    const size_t initialised = run.At("Initialized modules ordered by priority");
    const size_t unlocked = run.At("[UnlockAnalyticsCommand] Analytics is unlocked");
    const size_t reported = run.At("Analytics event: <color=green>ab_group: (");
    ASSERT_NE(locked, std::string::npos) << run.game.output;
    ASSERT_NE(initialised, std::string::npos) << run.game.output;
    ASSERT_NE(unlocked, std::string::npos) << run.game.output;
    ASSERT_NE(reported, std::string::npos) << run.game.output;
    EXPECT_LT(locked, run.At("FBRC FetchAsync called")) << "the lock is the first step";
    EXPECT_LT(initialised, unlocked);
    EXPECT_LT(unlocked, reported);

    std::vector<nlohmann::json> events;
    // The call is tested first, so the const lookup of "event", which needs the key to exist, runs
    // only on report records.
    for (const nlohmann::json& line : run.appMetrica)
        if (line["call"] == "ReportEvent" && line["event"] == "ab_group") events.push_back(line);
    ASSERT_EQ(events.size(), 1u) << run.game.output;
    const nlohmann::json& p = events[0]["parameters"];
    EXPECT_EQ(events[0]["activated"], true);
    EXPECT_EQ(p["action"], "add");
    EXPECT_EQ(p["ab_group_name"], "E1:a");
    EXPECT_EQ(p["ab_group"], "E1:a");
    EXPECT_TRUE(p["playtime"].is_number_float()) << p.dump();
    // Only the types are checked: a number sent as text, or an integer sent as a floating-point
    // value, fails whatever its value.
    for (const char* key : {"level_count", "payer", "coin_balance", "gems_balance", "army_level",
                            "castle_level", "gear_level", "slingshot_income_level"})
        EXPECT_TRUE(p[key].is_number_integer()) << key << " in " << p.dump();
    EXPECT_EQ(p["army_level"], 1) << "a fresh save reports its first level";
    EXPECT_TRUE(p["heroes"].is_string()) << p.dump();
    // Comparing with an empty list, and not just its size, makes a failure print the offending
    // lines.
    EXPECT_EQ(run.ErrorLines(), std::vector<std::string>{}) << run.game.output;
}

TEST(AnalyticsStartup, AnAppMetricaThatNeverActivatesCostsTenSecondsAndOneErrorAndTheBattleStillStarts) {
    Engine::Testing::TempDirectory data;
    Engine::Testing::WriteFile(data / "analytics.json", R"({"appMetricaActivates": false})");
    // Five times as many frames as the test above, because the ten-second wait has to run out and
    // the battle still has to start before the process ends.
    const AnalyticsRun run = Play(data, 1500);
    ASSERT_EQ(run.game.status, 0) << run.game.output;
    // The two literals join into one string, so the expected list has a single element. A second
    // error, or the same one repeated, fails the comparison.
    EXPECT_EQ(run.ErrorLines(),
              std::vector<std::string>{
                  "[E] [AppMetricaAnalyticsInstaller] AppMetrica did not report itself activated "
                  "within 10 s; the start-up goes on without it"})
        << run.game.output;
    EXPECT_TRUE(run.game.Has("; battle: level 1 in progress\n")) << run.game.output;
}

}  // namespace
