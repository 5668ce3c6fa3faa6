// The continue interstitial through the whole booted game: with the interstitials allowed from
// the first levels by the remote configuration, a player without the no-ads purchase sees one
// after a win, and a player who bought no-ads sees none, neither the show nor its window.
#include <gtest/gtest.h>

#include <string>

#include "battle/level/level.h"
#include "engine/di/di_container.h"
#include "engine/ui/ui_driver.h"
#include "services/ads_analytics/contracts/i_ad_disabler.h"
#include "tests/app/booted_game.h"
#include "tests/app/win_screen_support.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::BootedGame;

struct NoAdsCase {
    const char* name;
    bool noAdsBought;
    bool interstitial;
};

class ContinueInterstitial : public testing::TestWithParam<NoAdsCase> {};

TEST_P(ContinueInterstitial, ShowsAfterAWinUnlessNoAdsWasBought) {
    const NoAdsCase c = GetParam();
    BootedGame game{AppTestSupport::BootOptions{.seed = 1,
                                                .draws = false,
                                                .prefs = {{"G_CurrentLevel", 2}, {"G_LevelsPlayed", 2}},
                                                .remoteConfig = R"({"AdsConfig": {"LevelToShowAd": 0}})"}};
    Engine::UiDriver ui{game.world()};
    ASSERT_TRUE(game.started()) << game.Summary();
    ASSERT_TRUE(game.PlayFromMenu()) << game.Summary();
    // Bought during the battle, as the no-ads item's purchase sets it.
    if (c.noAdsBought) {
        auto disabler = game.project().TryResolve<Bowfolk::IAdDisabler>();
        ASSERT_NE(disabler, nullptr);
        ASSERT_TRUE(disabler->SetDisabled("PermanentNoAds", Bowfolk::AdDisableScope::Ads, true));
    }
    game.level()->EnemyLose();
    ASSERT_TRUE(game.RunUntil([&] { return !AppTestSupport::WinScreenWayOn(ui).empty(); }, 900))
        << game.Summary();
    ASSERT_TRUE(ui.Click(AppTestSupport::WinScreenWayOn(ui)));
    game.RunUntil([] { return false; }, 120);
    const std::string ads = Engine::Testing::ReadFile(game.dataDir() / "trace/ads.jsonl");
    EXPECT_EQ(ads.find(R"("call":"Show","format":"interstitial","placement":"win_screen_continue")") !=
                  std::string::npos,
              c.interstitial)
        << ads;
    EXPECT_FALSE(ui.Exists("MediationAdWindow")) << "no window waits either way";
}

INSTANTIATE_TEST_SUITE_P(NoAds, ContinueInterstitial,
                         testing::Values(NoAdsCase{"notBought", false, true},
                                         NoAdsCase{"bought", true, false}),
                         [](const testing::TestParamInfo<NoAdsCase>& param) { return param.param.name; });

}  // namespace
