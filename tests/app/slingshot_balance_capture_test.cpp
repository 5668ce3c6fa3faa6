// The development build's balance simulator watches the first shot of slingshot_shot.json: one
// report per launch, whose prediction lands where the flight met the ground. The release build
// has no simulator at all (build.release_has_no_dev_tools checks its sources and registration).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

constexpr const char* kCaptured = "[SlingshotBalanceSimulator] Captured runtime attempt";

int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
    return count;
}

// The report's lines after the captured line.
std::vector<std::string> ReportLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output.substr(output.find(kCaptured)));
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line) && !line.starts_with("[")) lines.push_back(line);
    return lines;
}

float Field(const std::string& line, const std::string& name) {
    std::smatch match;
    const std::regex pattern(name + "=\\(?(-?[0-9.]+)");
    return std::regex_search(line, match, pattern) ? std::stof(match[1].str()) : NAN;
}

TEST(SlingshotBalanceCapture, EachLaunchLogsOneReportWhosePredictionLandsWhereTheFlightMetTheGround) {
    Engine::Testing::TempDirectory work;
    const std::filesystem::path data = AppTestSupport::SlingshotDataWithTickets(work.path(), 3);
    const std::filesystem::path script = std::filesystem::path(BOWFOLK_SOURCE_DIR) / "tests/scripts/slingshot_shot.json";
    const AppTestSupport::GameRun run = AppTestSupport::PlayIn(data, "--script '" + script.string() + "'", work.path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has(AppTestSupport::AllStepsPassed(script))) << run.output;
    EXPECT_FALSE(run.Has("[E] ")) << run.output;

    // The script launches once (its second pull goes back to the anchor): one report.
    const std::vector<nlohmann::json> trace = AppTestSupport::ReadJsonLines(data / "trace/slingshot.jsonl");
    int launches = 0;
    float settled = -1.0f;
    for (const nlohmann::json& line : trace) {
        launches += line.value("signal", "") == "SlingshotStuntmanLaunched";
        if (line.value("signal", "") == "SlingshotLevelFailing") settled = line["distance"].get<float>();
    }
    ASSERT_EQ(launches, 1);
    ASSERT_EQ(Count(run.output, kCaptured), launches) << run.output;

    const std::vector<std::string> report = ReportLines(run.output);
    ASSERT_GE(report.size(), 9u) << run.output;
    EXPECT_EQ(report[0], "Slingshot runtime trajectory report");
    EXPECT_TRUE(report[1].starts_with("settings: fixedDelta=0.033, ")) << report[1];
    EXPECT_TRUE(report[2].starts_with("attempt 1: complete=True, shot speed=")) << report[2];
    EXPECT_TRUE(report[4].starts_with("upgrades: Slingshot 1 ")) << report[4];
    ASSERT_TRUE(report[5].starts_with("prediction: landing=True, ")) << report[5];
    ASSERT_TRUE(report[6].starts_with("actual: ")) << report[6];
    EXPECT_EQ(report[7], "samples: realTime,simulationTime,x,y,z,vx,vy,vz,state");
    const float origin = Field(report[3], "origin");
    const float predicted = Field(report[5], "distance");
    const float actual = Field(report[6], "distance");

    // Where the flight met the ground: the sample taken as the ragdoll took over.
    float landed = NAN;
    float lastTime = -1.0f;
    for (size_t i = 8; i < report.size(); ++i) {
        std::vector<std::string> cells;
        std::stringstream row(report[i]);
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        ASSERT_EQ(cells.size(), 9u) << report[i];
        EXPECT_GE(std::stof(cells[0]), lastTime) << "samples in time order";
        lastTime = std::stof(cells[0]);
        if (std::isnan(landed) && cells[8] == "Ragdoll") landed = std::stof(cells[2]) - origin;
    }
    EXPECT_TRUE(report.back().ends_with(",Finished")) << report.back();
    ASSERT_FALSE(std::isnan(landed)) << run.output;
    // The prediction flies the flight's own sub-steps and sweep without its end-of-flight slowdown,
    // so the two part by less than a metre (about half a physics step of flight across).
    EXPECT_NEAR(landed, predicted, 1.0f) << run.output;
    // The settled distance is the landing and the slide after it, as the level reads it.
    EXPECT_GE(actual, predicted - 1.0f);
    EXPECT_NEAR(actual, settled, 1e-3f);
    EXPECT_NEAR(Field(report[6], "delta"), actual - predicted, 2e-3f);
}

}  // namespace
