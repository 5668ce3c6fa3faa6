// The built game's Firebase start-up and ad revenue: a paid rewarded impression reaches Firebase as
// a "purchase" in USD and AppsFlyer as an ad revenue record, Messaging's token reaches AppsFlyer
// without ever being written, and a Firebase that never starts costs one error line, nothing more.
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

// Launches the built game as a separate process on a temporary data directory and judges it by
// what it leaves behind: exit status, combined output and the JSON-lines traces. Each test lays
// out fixtures and settings files first, then calls Play, which gathers the results into one
// RevenueRun, so the assertions work on finished data. The two skins tests share their set-up and
// differ by one analytics settings file; the slingshot test reads the AppMetrica trace itself.
struct RevenueRun {
    AppTestSupport::GameRun game;
    std::vector<nlohmann::json> firebase;
    std::vector<nlohmann::json> appsFlyer;
    // The same AppsFlyer trace unparsed, so that a text search covers every key and value at any
    // depth.
    std::string appsFlyerText;

    // Keeps the trace's own order, so index 0 is the earliest matching call. Every line must hold
    // a "call" key: operator[] on a const json cannot add a missing one.
    std::vector<nlohmann::json> Calls(const std::vector<nlohmann::json>& trace,
                                      const std::string& call) const {
        std::vector<nlohmann::json> out;
        for (const nlohmann::json& line : trace)
            if (line["call"] == call) out.push_back(line);
        return out;
    }
    // Matches only at the start of a line, so a prefix quoted in the middle of a message does not
    // count. Comparing the returned list as a whole checks number, wording and order at once.
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const {
        std::vector<std::string> lines;
        std::istringstream in(game.output);
        for (std::string line; std::getline(in, line);)
            if (line.starts_with(prefix)) lines.push_back(line);
        return lines;
    }
};

// Runs the built game headless from the source tree on the data directory, then reads the Firebase
// and AppsFlyer traces.
RevenueRun Play(const Engine::Testing::TempDirectory& data, const std::string& arguments) {
    // The cd lets relative script paths such as tests/scripts/skins.json resolve. The arguments go
    // in unquoted so that one string can carry an option and its value, and 2>&1 puts both output
    // streams into the text the tests search.
    const std::string command = std::string("cd '") + BOWFOLK_SOURCE_DIR + "' && '" + BOWFOLK_EXECUTABLE +
                                "' --headless --seed 1 --data-dir '" + data.path().string() + "' " +
                                arguments + " 2>&1";
    RevenueRun run;
    run.game = AppTestSupport::Run(command);
    run.firebase = AppTestSupport::ReadJsonLines(data / "trace/firebase.jsonl");
    run.appsFlyer = AppTestSupport::ReadJsonLines(data / "trace/appsflyer.jsonl");
    // A trace that does not exist leaves this text empty.
    std::ifstream in(data / "trace/appsflyer.jsonl");
    run.appsFlyerText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

// The skins screen's two rewarded advertisements, each paying 0.012 from "TestNetwork".
void PaidSkinsRun(const Engine::Testing::TempDirectory& data) {
    // Copies the fixture's contents, subdirectories included. This has to come before other files
    // are written: without an overwrite option, copy throws when a target file already exists.
    std::filesystem::copy(std::filesystem::path(BOWFOLK_SOURCE_DIR) / "tests/fixtures/skins", data.path(),
                          std::filesystem::copy_options::recursive);
    Engine::Testing::WriteFile(data / "ads.json",
                               R"({"revenuePerImpression": 0.012, "revenueNetwork": "TestNetwork"})");
}

TEST(FirebaseRevenue, ARewardedShowIsAPurchaseInUsdForFirebaseAndAnAdRevenueForAppsFlyer) {
    Engine::Testing::TempDirectory data;
    PaidSkinsRun(data);
    const RevenueRun run = Play(data, "--script tests/scripts/skins.json");
    ASSERT_EQ(run.game.status, 0) << run.game.output;

    // Firebase started before the first revenue came.
    const std::vector<nlohmann::json> started = run.Calls(run.firebase, "SetUserProperty");
    // An ASSERT, because it leaves the test on a wrong count before started[0] is read.
    ASSERT_EQ(started.size(), 1u) << run.game.output;
    EXPECT_EQ(started[0]["name"], "build_is_debug");
    EXPECT_EQ(started[0]["value"], "False");
    const std::vector<nlohmann::json> purchases = run.Calls(run.firebase, "LogEvent");
    // Two shows give exactly two events, so a lost or doubled report fails here.
    ASSERT_EQ(purchases.size(), 2u) << run.game.output;
    for (const nlohmann::json& purchase : purchases) {
        EXPECT_EQ(purchase["event"], "purchase");
        const nlohmann::json& p = purchase["parameters"];
        EXPECT_EQ(p["currency"], "USD");
        EXPECT_EQ(p["networkName"], "TestNetwork");
        // An exact comparison of doubles: 0.012 narrowed to float on the way and written out in
        // full would read about 0.0120000001 and fail.
        EXPECT_EQ(p["value"], 0.012);
        EXPECT_EQ(p["location"], "US");
        // The identifier's content is left open, but it must be a non-empty string; get throws on
        // another type.
        EXPECT_FALSE(p["adUnitIdentifier"].get<std::string>().empty());
    }

    const std::vector<nlohmann::json> revenues = run.Calls(run.appsFlyer, "logAdRevenue");
    ASSERT_EQ(revenues.size(), 2u) << run.game.output;
    for (const nlohmann::json& revenue : revenues) {
        EXPECT_EQ(revenue["monetizationNetwork"], "TestNetwork");
        EXPECT_EQ(revenue["mediationNetwork"], "ApplovinMax");
        EXPECT_EQ(revenue["currency"], "USD");
        EXPECT_EQ(revenue["revenue"], 0.012);
        EXPECT_EQ(revenue["additionalParameters"]["ad_type"], "Rewarded");
        EXPECT_EQ(revenue["additionalParameters"]["country"], "US");
    }

    // The push token reaches AppsFlyer once, and no trace or log line holds it.
    const std::vector<nlohmann::json> tokens = run.Calls(run.appsFlyer, "updateServerUninstallToken");
    ASSERT_EQ(tokens.size(), 1u) << run.game.output;
    EXPECT_EQ(tokens[0]["token"], "<set>");
    EXPECT_TRUE(run.game.Has("[AFUninstall] Update uninstall token")) << run.game.output;
    // The search proves something only because the token record was found above; an empty trace
    // would pass it too.
    EXPECT_EQ(run.appsFlyerText.find("stand-in-push-token"), std::string::npos);
    EXPECT_FALSE(run.game.Has("stand-in-push-token"));

    const std::vector<nlohmann::json> crashReporting =
        AppTestSupport::ReadJsonLines(data / "trace/crashlytics.jsonl");
    ASSERT_EQ(crashReporting.size(), 1u);
    EXPECT_EQ(crashReporting[0]["call"], "SetReportUncaughtExceptionsAsFatal");
    EXPECT_EQ(run.LinesStartingWith("[E] "), std::vector<std::string>{}) << run.game.output;
}

TEST(FirebaseRevenue,
     AFirebaseThatNeverStartsIsOneErrorAndItsRevenuesOneWarningWhileAppsFlyerStillHearsThem) {
    Engine::Testing::TempDirectory data;
    PaidSkinsRun(data);
    // Must be in place before Play launches the game; apart from this file the set-up equals the
    // previous test's.
    Engine::Testing::WriteFile(data / "analytics.json", R"({"firebase": {"start": "never"}})");
    const RevenueRun run = Play(data, "--script tests/scripts/skins.json");
    ASSERT_EQ(run.game.status, 0) << "the script reached the menu and its skins screen\n" << run.game.output;
    // The prefix names no component, so an error from any other part of the game fails this
    // comparison as well.
    EXPECT_EQ(run.LinesStartingWith("[E] "),
              std::vector<std::string>{
                  "[E] [FirebaseManager] The Firebase dependency check has not answered within "
                  "10 s; Firebase stays off until it does"})
        << run.game.output;
    // Two impressions are paid but the list holds one line, so the second must not repeat the
    // warning. Warnings with other tags are ignored.
    EXPECT_EQ(run.LinesStartingWith("[W] [FirebaseManager]"),
              std::vector<std::string>{
                  "[W] [FirebaseManager] Firebase has not started: ad revenues are not reported to it"})
        << run.game.output;
    EXPECT_TRUE(run.Calls(run.firebase, "LogEvent").empty());
    EXPECT_TRUE(run.Calls(run.firebase, "SetAnalyticsCollectionEnabled").empty());
    // Both impressions still arrive here, so the AppsFlyer report does not depend on Firebase
    // having started.
    EXPECT_EQ(run.Calls(run.appsFlyer, "logAdRevenue").size(), 2u);
}

}  // namespace

namespace {

// The mode's visit as the analytics see it; its attempts come with the mode's first shot.
TEST(SlingshotAnalytics, AVisitToTheModeIsAnEnterAndAnExitForAppMetricaMarkedAsTheSlingshotsOwn) {
    Engine::Testing::TempDirectory data;
    std::filesystem::copy(std::filesystem::path(BOWFOLK_SOURCE_DIR) / "tests/fixtures/slingshot", data.path(),
                          std::filesystem::copy_options::recursive);
    const RevenueRun run = Play(data, "--script tests/scripts/slingshot_enter.json");
    ASSERT_EQ(run.game.status, 0) << run.game.output;
    std::vector<nlohmann::json> visit;
    // The call is tested first, so "event" is read only from ReportEvent lines.
    for (const nlohmann::json& line : AppTestSupport::ReadJsonLines(data / "trace/appmetrica.jsonl"))
        if (line["call"] == "ReportEvent" && line["event"].get<std::string>().starts_with("slingshot_"))
            visit.push_back(line);
    // With exactly two slingshot events, file order also proves that the enter was reported before
    // the exit.
    ASSERT_EQ(visit.size(), 2u) << run.game.output;
    EXPECT_EQ(visit[0]["event"], "slingshot_enter");
    EXPECT_EQ(visit[0]["parameters"]["level_number"], 1);
    EXPECT_EQ(visit[0]["parameters"]["game_mode"], "slingshot");
    EXPECT_TRUE(visit[0]["parameters"].contains("playtime")) << "with the default context";
    EXPECT_EQ(visit[1]["event"], "slingshot_exit");
    // No shot is fired during this visit, so the exit must still carry the count, as zero.
    EXPECT_EQ(visit[1]["parameters"]["shots_count"], 0);
    EXPECT_EQ(visit[1]["parameters"]["game_mode"], "slingshot");
}

}  // namespace
