// The slingshot round (tests/scripts/slingshot_round.json) as the analytics services hear it: the
// mode's visit, each launch as a level start and a level finish whose progress and time match the
// shot the mode traced, the attempt blocked for want of a ticket and its purchase, all in order for
// AppMetrica; the rewarded ad of the second roulette as a "purchase" in USD for Firebase and an ad
// revenue record for AppsFlyer; and Messaging's push token for AppsFlyer, never written out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/framework/services/test_sntp_server.h"

namespace {

using Json = nlohmann::json;

std::vector<Json> Calls(const std::vector<Json>& trace, const std::string& call) {
    std::vector<Json> out;
    for (const Json& line : trace)
        if (line.value("call", "") == call) out.push_back(line);
    return out;
}

std::vector<Json> Signals(const std::vector<Json>& trace, const std::string& signal) {
    std::vector<Json> out;
    for (const Json& line : trace)
        if (line.value("signal", "") == signal) out.push_back(line);
    return out;
}

std::filesystem::path RoundScript() {
    return std::filesystem::path(BOWFOLK_SOURCE_DIR) / "tests/scripts/slingshot_round.json";
}

std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The round on a copy of its fixture, every impression paying as the mediation would report it;
// `analytics` is the stand-ins' analytics.json when given.
AppTestSupport::GameRun PlayRound(const Engine::Testing::TempDirectory& work, const std::string& analytics) {
    const std::filesystem::path data = work / "data";
    std::filesystem::create_directory(data);
    AppTestSupport::CopyFixture("slingshot_round", data);
    Engine::Testing::WriteFile(
        data / "ads.json",
        R"({"showOutcome": "watched", "revenuePerImpression": 0.012, "revenueNetwork": "TestNetwork"})");
    if (!analytics.empty()) Engine::Testing::WriteFile(data / "analytics.json", analytics);
    Thornvale::Time::Testing::TestSntpServer timeServer(
        Thornvale::Time::Testing::ReplyBuilder(1798718400u + 2208988800u, 0).bytes);
    Engine::Testing::WriteFile(data / "reachability.json", R"({"Mode": "ForceOnline"})");
    return AppTestSupport::PlayIn(data, "--time-server " + timeServer.address() + " --script '" +
                                            RoundScript().string() + "'",
                                  work.path());
}

// The slingshot's own AppMetrica events, in the order they were sent.
std::vector<Json> SlingshotEvents(const std::filesystem::path& data) {
    std::vector<Json> events;
    for (const Json& line : AppTestSupport::ReadJsonLines(data / "trace/appmetrica.jsonl"))
        if (line.value("call", "") == "ReportEvent" && line.contains("parameters") &&
            line["parameters"].value("game_mode", "") == "slingshot")
            events.push_back(line);
    return events;
}

std::vector<std::string> Names(const std::vector<Json>& events) {
    std::vector<std::string> names;
    for (const Json& event : events) names.push_back(event["event"]);
    return names;
}

const std::vector<std::string> kRoundEvents{
    "slingshot_enter", "level_start", "level_finish", "level_start", "level_finish",
    "slingshot_attempt_blocked", "slingshot_attempt_block_result", "level_start", "level_finish"};

TEST(SlingshotRoundAnalytics, TheRoundsVisitAttemptsBlockAndPaidAdReachTheAnalyticsServicesInOrder) {
    Engine::Testing::TempDirectory work;
    const std::filesystem::path data = work / "data";
    const AppTestSupport::GameRun run = PlayRound(work, "");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(run.Has(AppTestSupport::AllStepsPassed(RoundScript()))) << run.output;
    EXPECT_FALSE(run.Has("[E] ")) << run.output;

    // AppMetrica: the slingshot's own events, in the order they were played.
    const std::vector<Json> events = SlingshotEvents(data);
    ASSERT_EQ(Names(events), kRoundEvents) << run.output;
    EXPECT_EQ(events[0]["parameters"]["level_number"], 1);

    // Each attempt against the launch and the ending the mode itself traced.
    const std::vector<Json> slingshot = AppTestSupport::ReadJsonLines(data / "trace/slingshot.jsonl");
    const std::vector<Json> launches = Signals(slingshot, "SlingshotStuntmanLaunched");
    const std::vector<Json> failings = Signals(slingshot, "SlingshotLevelFailing");
    ASSERT_EQ(launches.size(), 3u);
    ASSERT_EQ(failings.size(), 3u);
    const size_t starts[] = {1, 3, 7};
    for (size_t shot = 0; shot < 3; ++shot) {
        SCOPED_TRACE("shot " + std::to_string(shot + 1));
        const Json& start = events[starts[shot]]["parameters"];
        const Json& finish = events[starts[shot] + 1]["parameters"];
        EXPECT_EQ(start["location_number"], 1);
        EXPECT_EQ(start["level_number"], launches[shot]["levelNumber"]);
        EXPECT_EQ(start["level_name"], launches[shot]["levelName"]);
        EXPECT_EQ(start["level_count"], static_cast<int>(shot + 1)) << "the launches over all levels";
        EXPECT_EQ(start["attempt_count"], static_cast<int>(shot + 1));
        EXPECT_EQ(finish["attempt_count"], static_cast<int>(shot + 1));
        EXPECT_EQ(finish["result"], "lose");
        EXPECT_EQ(finish["flight_control_used"], false);
        EXPECT_EQ(finish["continue"], 0);
        const double distance = failings[shot]["distance"];
        const double length = launches[shot]["levelDistance"];
        ASSERT_TRUE(finish["progress"].is_number_integer()) << finish.dump();
        EXPECT_EQ(finish["progress"], static_cast<int>(std::floor(distance / length * 100.0)))
            << distance << " m of " << length << " m";
        EXPECT_GT(finish["progress"].get<int>(), 0);
        const double flight = failings[shot]["time"].get<double>() - launches[shot]["time"].get<double>();
        EXPECT_EQ(finish["time"], static_cast<int>(std::floor(flight))) << flight << " s";
    }
    const Json& blocked = events[5]["parameters"];
    EXPECT_EQ(blocked["reason"], "not_enough_tickets");
    EXPECT_EQ(blocked["attempt_count"], 3) << "the attempt the missing ticket held back";
    const Json& resolved = events[6]["parameters"];
    EXPECT_EQ(resolved["result"], "purchased");
    EXPECT_EQ(resolved["offer_id"], "slingshot_tickets_free");
    EXPECT_EQ(resolved["purchase_method"], "free");
    EXPECT_EQ(resolved["attempt_count"], 3);

    // The second roulette's rewarded ad, the round's only paid impression.
    const std::vector<Json> firebase = AppTestSupport::ReadJsonLines(data / "trace/firebase.jsonl");
    const std::vector<Json> purchases = Calls(firebase, "LogEvent");
    ASSERT_EQ(purchases.size(), 1u) << run.output;
    EXPECT_EQ(purchases[0]["event"], "purchase");
    EXPECT_EQ(purchases[0]["parameters"]["currency"], "USD");
    EXPECT_EQ(purchases[0]["parameters"]["value"], 0.012);
    EXPECT_EQ(purchases[0]["parameters"]["networkName"], "TestNetwork");
    const std::vector<Json> appsFlyer = AppTestSupport::ReadJsonLines(data / "trace/appsflyer.jsonl");
    const std::vector<Json> revenues = Calls(appsFlyer, "logAdRevenue");
    ASSERT_EQ(revenues.size(), 1u) << run.output;
    EXPECT_EQ(revenues[0]["monetizationNetwork"], "TestNetwork");
    EXPECT_EQ(revenues[0]["mediationNetwork"], "ApplovinMax");
    EXPECT_EQ(revenues[0]["revenue"], 0.012);
    EXPECT_EQ(revenues[0]["currency"], "USD");
    EXPECT_EQ(revenues[0]["additionalParameters"]["ad_type"], "Rewarded");
    EXPECT_EQ(revenues[0]["additionalParameters"]["placement"], "slingshot_lose_roulette");

    // The push token reaches AppsFlyer, and no trace and no log line holds its text.
    const std::vector<Json> tokens = Calls(appsFlyer, "updateServerUninstallToken");
    ASSERT_EQ(tokens.size(), 1u) << run.output;
    EXPECT_EQ(tokens[0]["token"], "<set>");
    for (const char* trace : {"trace/appsflyer.jsonl", "trace/firebase.jsonl", "trace/crashlytics.jsonl"})
        EXPECT_EQ(Text(data / trace).find("stand-in-push-token"), std::string::npos) << trace;
    EXPECT_FALSE(run.Has("stand-in-push-token"));
}

// Firebase's dependency check never answers: the start-up does not wait for it, so the round is
// played from the menu as ever; ten seconds on, one error line says so, the one paid impression
// is one warning for Firebase and still an ad revenue for AppsFlyer, and the mode's events go on.
TEST(SlingshotRoundAnalytics, AFirebaseThatNeverStartsCostsTheRoundOneErrorLineAndNoEvent) {
    Engine::Testing::TempDirectory work;
    const std::filesystem::path data = work / "data";
    const AppTestSupport::GameRun run = PlayRound(work, R"({"firebase": {"start": "never"}})");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(run.Has(AppTestSupport::AllStepsPassed(RoundScript()))) << run.output;
    std::vector<std::string> errors;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("[E] ")) errors.push_back(line);
    EXPECT_EQ(errors, std::vector<std::string>{
                          "[E] [FirebaseManager] The Firebase dependency check has not answered within "
                          "10 s; Firebase stays off until it does"})
        << run.output;
    EXPECT_EQ(Names(SlingshotEvents(data)), kRoundEvents);
    const std::vector<Json> firebase = AppTestSupport::ReadJsonLines(data / "trace/firebase.jsonl");
    EXPECT_TRUE(Calls(firebase, "LogEvent").empty());
    EXPECT_TRUE(Calls(firebase, "SetUserProperty").empty());
    EXPECT_EQ(Calls(AppTestSupport::ReadJsonLines(data / "trace/appsflyer.jsonl"), "logAdRevenue").size(), 1u);
}

}  // namespace
