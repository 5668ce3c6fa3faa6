// The built game steers a slingshot flight and fires its jetpack: the boost starts once and its
// button hides, the trace shows it, and the flight settles farther than the unsteered
// first shot of slingshot_shot.json with the same seed (this one also has the aerodynamics level
// that unlocks the jetpack).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

std::vector<nlohmann::json> Trace(const std::filesystem::path& trace) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The settled distance of the first attempt (failing or completing), -1 without one.
float SettledDistance(const std::vector<nlohmann::json>& trace) {
    for (const nlohmann::json& line : trace) {
        const std::string signal = line.value("signal", "");
        if (signal == "SlingshotLevelFailing" || signal == "SlingshotLevelCompleting")
            return line["distance"].get<float>();
    }
    return -1.0f;
}

// Plays a script on a copy of a slingshot fixture with three tickets; the trace's lines.
std::vector<nlohmann::json> Play(const Engine::Testing::TempDirectory& work, const std::string& name,
                                 const std::string& fixture) {
    const std::filesystem::path data = work / "data";
    std::filesystem::create_directory(data);
    AppTestSupport::CopyFixture(fixture, data);
    const std::filesystem::path script = std::filesystem::path(BOWFOLK_SOURCE_DIR) / "tests/scripts" / name;
    const AppTestSupport::GameRun run =
        AppTestSupport::PlayIn(data, "--script '" + script.string() + "'", work.path());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has(AppTestSupport::AllStepsPassed(script))) << run.output;
    EXPECT_FALSE(run.Has("[E] ")) << run.output;
    return Trace(data / "trace/slingshot.jsonl");
}

TEST(SlingshotSteer, SteeringUpAndOneJetpackBoostCarryTheFlightFartherThanTheUnsteeredShot) {
    Engine::Testing::TempDirectory work;
    const std::vector<nlohmann::json> trace = Play(work, "slingshot_steer.json", "slingshot_menu");
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(work / "rope.png"));
    int started = 0;
    int stopped = 0;
    for (const nlohmann::json& line : trace) {
        if (line.value("signal", "") != "SlingshotJetpackActiveChanged") continue;
        (line["active"].get<bool>() ? started : stopped) += 1;
    }
    EXPECT_EQ(started, 1) << "one boost per flight";
    EXPECT_EQ(stopped, 1) << "its charge ran out";
    const float steered = SettledDistance(trace);

    Engine::Testing::TempDirectory unsteeredWork;
    const float unsteered = SettledDistance(Play(unsteeredWork, "slingshot_shot.json", "slingshot_shot"));
    ASSERT_GT(unsteered, 0.0f);
    EXPECT_GT(steered, unsteered + 10.0f) << steered << " m against " << unsteered << " m";
}

}  // namespace
