// The built game plays a round of the slingshot mode (tests/scripts/slingshot_round.json): two
// lost shots whose result screens reveal the attempt and pay through the roulette, first with the
// free spin and then for one rewarded ad, and a third shot on a ticket from the free offer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/framework/services/test_sntp_server.h"

namespace {

int Count(const std::vector<nlohmann::json>& lines, const std::string& member, const std::string& value) {
    int count = 0;
    for (const nlohmann::json& line : lines)
        if (line.value(member, "") == value) ++count;
    return count;
}

TEST(SlingshotRound, TwoLostShotsPayThroughTheRouletteAndTheFreeOfferGivesTheThirdShot) {
    Engine::Testing::TempDirectory work;
    const std::filesystem::path data = work / "data";
    std::filesystem::create_directory(data);
    AppTestSupport::CopyFixture("slingshot_round", data);
    // The free pack refills on network time only: the test's own time server answers on loopback
    // (2026-12-31 12:00:00 UTC in NTP seconds), and the device reports a network.
    Thornvale::Time::Testing::TestSntpServer timeServer(
        Thornvale::Time::Testing::ReplyBuilder(1798718400u + 2208988800u, 0).bytes);
    Engine::Testing::WriteFile(data / "reachability.json", R"({"Mode": "ForceOnline"})");
    const std::filesystem::path script =
        std::filesystem::path(BOWFOLK_SOURCE_DIR) / "tests/scripts/slingshot_round.json";
    const AppTestSupport::GameRun run = AppTestSupport::PlayIn(
        data, "--time-server 127.0.0.1:" + std::to_string(timeServer.port()) + " --script '" + script.string() + "'",
        work.path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has(AppTestSupport::AllStepsPassed(script))) << run.output;
    EXPECT_FALSE(run.Has("[E] ")) << run.output;
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(work / "slingshot_result.png"));

    const std::vector<nlohmann::json> trace = AppTestSupport::ReadJsonLines(data / "trace/slingshot.jsonl");
    EXPECT_EQ(Count(trace, "signal", "SlingshotStuntmanLaunched"), 3);
    EXPECT_EQ(Count(trace, "signal", "SlingshotLevelFailing"), 3);
    EXPECT_EQ(Count(trace, "signal", "SlingshotLevelFailed"), 2) << "the third result is left on screen";

    // One rewarded ad in the whole round: the second roulette claim. The free spin and the free
    // pack show none, and a claimed spin closes the screen without the continue interstitial.
    const std::vector<nlohmann::json> ads = AppTestSupport::ReadJsonLines(data / "trace/ads.jsonl");
    std::vector<std::string> shows;
    for (const nlohmann::json& line : ads)
        if (line.value("call", "") == "Show") shows.push_back(line.value("format", "") + " " + line.value("placement", ""));
    EXPECT_EQ(shows, std::vector<std::string>{"rewarded slingshot_lose_roulette"});
}

}  // namespace
