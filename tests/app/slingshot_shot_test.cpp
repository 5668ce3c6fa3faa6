// The built game plays the slingshot's first shot: the ticket the launch spends, the landing as a
// ragdoll that comes to rest before the flight is over, the order of the shot's signals in
// <data dir>/trace/slingshot.jsonl, the same distance on a second run with the same seed, the short
// drag that spends nothing, the lose screen's continue that pays the distance income, and the
// attempt and distance the next start reads back from the save. A player without tickets meets the
// ticket offer in slingshot_attempt_test.cpp.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

// The trace's lines, in order.
std::vector<nlohmann::json> Trace(const std::filesystem::path& trace) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Where a signal first occurs at or after `from`; -1 when it does not.
int Find(const std::vector<nlohmann::json>& lines, const std::string& signal, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<size_t>(i)].value("signal", "") == signal) return i;
    return -1;
}

// A copy of the slingshot fixture with that many tickets in the wallet's stored form.
std::filesystem::path SlingshotData(const Engine::Testing::TempDirectory& work, int tickets) {
    const std::filesystem::path data = work / "data";
    std::filesystem::create_directory(data);
    AppTestSupport::CopyFixture("slingshot", data);
    nlohmann::json prefs = AppTestSupport::ReadJson(data / "prefs.json");
    prefs["entries"]["G_SlingshotTicket"] = {{"type", "int"}, {"value", tickets}};
    std::ofstream(data / "prefs.json") << prefs.dump(2);
    return data;
}

// The shot's distance in the trace of a run of the first-shot script with three tickets.
float ShotDistance(const Engine::Testing::TempDirectory& work) {
    const std::filesystem::path data = SlingshotData(work, 3);
    const std::filesystem::path script =
        std::filesystem::path(BOWFOLK_SOURCE_DIR) / "tests/scripts/slingshot_shot.json";
    const AppTestSupport::GameRun run =
        AppTestSupport::PlayIn(data, "--script '" + script.string() + "'", work.path());
    EXPECT_EQ(run.status, 0) << run.output;
    const std::vector<nlohmann::json> trace = Trace(data / "trace/slingshot.jsonl");
    const int failing = Find(trace, "SlingshotLevelFailing");
    return failing < 0 ? -1.0f : trace[static_cast<size_t>(failing)]["distance"].get<float>();
}

TEST(SlingshotShot,
     ALaunchSpendsATicketFliesLandsAsARagdollAndSettlesShortOfTheFinishAndAShortDragSpendsNothing) {
    Engine::Testing::TempDirectory work;
    const std::filesystem::path data = SlingshotData(work, 3);
    const std::filesystem::path script =
        std::filesystem::path(BOWFOLK_SOURCE_DIR) / "tests/scripts/slingshot_shot.json";
    const AppTestSupport::GameRun run =
        AppTestSupport::PlayIn(data, "--script '" + script.string() + "'", work.path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has(AppTestSupport::AllStepsPassed(script))) << run.output;
    EXPECT_FALSE(run.Has("[E] ")) << run.output;
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(work / "aim.png"));
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(work / "landed.png"));
    // The hit hands the body to the ragdoll; the flight ends only once it has come to rest.
    std::smatch hit;
    const std::regex hitLine(
        R"(\[SlingshotStuntman\] Hit \S+ at x [0-9.]+ m, ([0-9.]+) s into the run; the ragdoll takes over)");
    ASSERT_TRUE(std::regex_search(run.output, hit, hitLine)) << run.output;
    const double hitTime = std::stod(hit[1].str());

    const std::vector<nlohmann::json> trace = Trace(data / "trace/slingshot.jsonl");
    const int started = Find(trace, "SlingshotLevelStarted");
    const int launched = Find(trace, "SlingshotStuntmanLaunched", started);
    ASSERT_GE(started, 0);
    ASSERT_GT(launched, started);
    const nlohmann::json& launch = trace[static_cast<size_t>(launched)];
    EXPECT_EQ(launch["levelNumber"], 1);
    EXPECT_EQ(launch["attemptCount"], 1);
    EXPECT_EQ(launch["totalAttempts"], 1);
    EXPECT_EQ(launch["levelName"], "Area_01");
    EXPECT_FLOAT_EQ(launch["levelDistance"].get<float>(), 150.0f);
    const int finished = Find(trace, "SlingshotStuntmanFinished", launched);
    const int settled = Find(trace, "SlingshotShotSettled", finished);
    const int failing = Find(trace, "SlingshotLevelFailing", settled);
    ASSERT_GT(finished, launched);
    EXPECT_GT(trace[static_cast<size_t>(launched)]["time"].get<double>(), 0.0);
    EXPECT_LT(trace[static_cast<size_t>(launched)]["time"].get<double>(), hitTime);
    EXPECT_GE(trace[static_cast<size_t>(finished)]["time"].get<double>(), hitTime + 0.5)
        << "the ragdoll's least settle delay";
    EXPECT_GT(settled, finished);
    ASSERT_GT(failing, settled);
    // A 45 degree pull at four fifths of the full pull carries about 60 m, short of the finish.
    const float distance = trace[static_cast<size_t>(failing)]["distance"].get<float>();
    EXPECT_GT(distance, 40.0f);
    EXPECT_LT(distance, 150.0f);
    EXPECT_EQ(Find(trace, "SlingshotStuntmanLaunched", launched + 1), -1)
        << "the second attempt launches nothing";
    EXPECT_EQ(Find(trace, "SlingshotLevelCreated", failing) > failing, true) << "back on the menu";

    const nlohmann::json prefs = AppTestSupport::ReadJson(data / "prefs.json");
    EXPECT_EQ(AppTestSupport::PrefInt(prefs, "G_SlingshotTicket"), 2);
    // The lose screen's continue paid floor(floor(d) x 1.0) coins, the income of level 0.
    EXPECT_EQ(AppTestSupport::PrefInt(prefs, "G_SlingshotCoin"), static_cast<int>(std::floor(distance)));
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(work / "lose.png"));
    // The aim and the launch vibrate through the scene's manager.
    std::ifstream haptics(data / "trace/haptics.jsonl");
    EXPECT_TRUE(haptics.good());

    // The next start reads the launch back: one attempt on level 1, and the shot as the best distance.
    const AppTestSupport::GameRun next = AppTestSupport::NextStart(data);
    ASSERT_EQ(next.status, 0) << next.output;
    const nlohmann::json save = AppTestSupport::ReadJson(data / "savefile.loaded.json");
    ASSERT_TRUE(save.contains("SlingshotGameStatistics")) << save.dump(1);
    EXPECT_EQ(save["SlingshotGameStatistics"]["Levels"],
              nlohmann::json::parse(R"([{"LevelNumber": 1, "Attempts": 1}])"))
        << save["SlingshotGameStatistics"].dump();
    ASSERT_TRUE(save.contains("SlingshotLevelProgressData")) << save.dump(1);
    EXPECT_NEAR(save["SlingshotLevelProgressData"].value("Distance", -1.0), distance, 1e-3);

    // The same seed lands the same shot: the flight, the ragdoll and its slide, bit for bit.
    Engine::Testing::TempDirectory again;
    const float secondDistance = ShotDistance(again);
    EXPECT_EQ(std::memcmp(&secondDistance, &distance, sizeof distance), 0)
        << secondDistance << " vs " << distance;
}

}  // namespace
