// The built game's slingshot menu over three visits, drawn: a coin-paid aerodynamics level unlocks the
// jetpack access button, whose free activation lets a dragged launch boost once; the schedule's no-ads
// offer follows the first attempt, and the third visit offers a dear level for a rewarded ad.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

TEST(SlingshotMenu, TheJetpackBoostsOnceTheNoAdsOfferFollowsTheFirstAttemptAndTheThirdVisitOffersALevelForAnAd) {
    Engine::Testing::TempDirectory work;
    const std::filesystem::path data = work / "data";
    std::filesystem::create_directory(data);
    // 200 slingshot coins and three tickets.
    AppTestSupport::CopyFixture("slingshot_menu", data);
    const std::filesystem::path script =
        std::filesystem::path(BOWFOLK_SOURCE_DIR) / "tests/scripts/slingshot_menu.json";
    const AppTestSupport::GameRun run =
        AppTestSupport::PlayIn(data, "--script '" + script.string() + "'", work.path());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has(AppTestSupport::AllStepsPassed(script))) << run.output;
    EXPECT_FALSE(run.Has("[E] ")) << run.output;
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(work / "slingshot_menu.png"));

    int boosts = 0;
    int launches = 0;
    std::ifstream trace(data / "trace/slingshot.jsonl");
    for (std::string line; std::getline(trace, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        const std::string signal = event.value("signal", "");
        if (signal == "SlingshotJetpackActiveChanged" && event.value("active", false)) ++boosts;
        if (signal == "SlingshotStuntmanLaunched") ++launches;
    }
    EXPECT_EQ(launches, 2);
    EXPECT_EQ(boosts, 1) << "one tap in the first flight, none in the second";
    int rewardedShows = 0;
    std::ifstream ads(data / "trace/ads.jsonl");
    for (std::string line; std::getline(ads, line);) {
        const nlohmann::json call = nlohmann::json::parse(line);
        if (call.value("call", "") == "Show" && call.value("format", "") == "rewarded") {
            ++rewardedShows;
            EXPECT_EQ(call.value("placement", ""), "slingshot_menu_free_aerodynamics");
        }
    }
    EXPECT_EQ(rewardedShows, 1);
    const nlohmann::json stored = AppTestSupport::ReadJson(data / "prefs.json");
    EXPECT_EQ(AppTestSupport::PrefInt(stored, "G_SlingshotTicket"), 1) << "two launches";
}

}  // namespace
