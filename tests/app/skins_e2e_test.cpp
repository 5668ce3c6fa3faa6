// A returning player on the skins screen through the built game: the shipped replay
// (tests/scripts/skins.json) on a copy of the old-key fixture (tests/fixtures/skins/) buys the
// green colour for gold and the Roman spearman armament for two rewarded ads. The gold leaves the
// preferences, the two ads are traced under the skins shop's placement, and the next start loads
// both skins bought and worn. The last frame, the armament tab with its panel, becomes a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/app/fixture_run.h"
#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::GameRun;

// The rewarded ads of one placement that the stand-in mediation traced as shown and as watched.
struct TracedAds {
    int shown = 0;
    int watched = 0;
};
TracedAds RewardedAds(const std::filesystem::path& trace, const std::string& placement) {
    TracedAds ads;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.is_discarded() || entry.value("format", "") != "rewarded" ||
            entry.value("placement", "") != placement)
            continue;
        if (entry.value("call", "") == "Show") ++ads.shown;
        if (entry.value("call", "") == "Finished" && entry.value("result", "") == "Watched") ++ads.watched;
    }
    return ads;
}

// The saved state of one skin in the "Skins" component.
nlohmann::json SkinRecord(const nlohmann::json& skins, const std::string& id) {
    if (skins.contains("Skins") && skins["Skins"].is_array())
        for (const nlohmann::json& entry : skins["Skins"])
            if (entry.value("ID", "") == id) return entry;
    return {};
}

int ErrorLines(const std::string& output) {
    std::istringstream lines(output);
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("[E] ", 0) == 0) ++count;
    return count;
}

TEST(SkinsEndToEnd, TheReplayBuysAGoldColourAndAnAdsArmamentAndTheNextStartWearsBoth) {
    const AppTestSupport::FixtureRun game("skins");
    ASSERT_EQ(game.Pref("G_PlayerMoney"), 600);
    const std::filesystem::path picture = game.data() / "skins.png";
    // Started away from the source tree, so nothing the game writes lands there.
    const AppTestSupport::ScriptRun run = game.Play("tests/scripts/skins.json", "skins.png");
    ASSERT_TRUE(AppTestSupport::PlayedEveryStep(run));
    EXPECT_EQ(ErrorLines(run.output), 0) << run.output;

    // 400 gold for the green colour; the armament costs no gold.
    EXPECT_EQ(game.Pref("G_PlayerMoney"), 200);
    const TracedAds ads = RewardedAds(game.data() / "trace/ads.jsonl", "skins_shop");
    EXPECT_EQ(ads.shown, 2);
    EXPECT_EQ(ads.watched, 2);

    const AppTestSupport::GameRun next = game.NextStart();
    ASSERT_EQ(next.status, 0) << next.output;
    const nlohmann::json loaded = game.LoadedSave();
    ASSERT_TRUE(loaded.is_object() && loaded.contains("Skins")) << next.output;
    const nlohmann::json& skins = loaded["Skins"];
    for (const char* id : {"GreenSkin", "RomanSpearman"}) {
        const nlohmann::json record = SkinRecord(skins, id);
        ASSERT_TRUE(record.is_object()) << id << "\n" << skins.dump(1);
        EXPECT_TRUE(record.value("Bought", false)) << record.dump(1);
        EXPECT_FALSE(record.value("IsNew", true)) << record.dump(1);
    }
    EXPECT_EQ(SkinRecord(skins, "RomanSpearman").value("AdsWatchCount", -1), 2);
    EXPECT_EQ(skins.value("ActiveColorSkinID", ""), "GreenSkin") << skins.dump(1);
    EXPECT_EQ(skins.value("ActiveArmamentSkinID", ""), "RomanSpearman") << skins.dump(1);
    EXPECT_EQ(game.Pref("G_PlayerMoney"), 200) << "no second payment";

    if (run.Has("[App] No window could be opened")) GTEST_SKIP() << "No OpenGL context here for the picture";
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(picture)) << run.output;
}

}  // namespace
