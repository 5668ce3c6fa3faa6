/*
 * Plays the fake ads through real windows and banners on a headless world and answers them by
 * clicking or cancelling. A show creates a window, the answer completes the task of that show, and
 * the window disappears over the next frames. Readiness is separate: it comes from a status object
 * that has to be ticked after the provider starts.
 */
#include "services/ads_analytics/ads/fake/fake_ads_provider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/ui_driver.h"
#include "services/ads_analytics/ads/fake/fake_ads_window.h"
#include "services/ads_analytics/ads_analytics_registration.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

using Bowfolk::AdWatchResult;
using namespace Thornvale::Ads::Fake;

// The fake provider over the shipped window and banner templates, on a headless world whose
// frames advance its real-time clock by 1/60 s each.
class FakeAdsTest : public ::testing::Test {
protected:
    // Shows build their windows from templates, so the component types and the asset root have to
    // be in place before the first one.
    FakeAdsTest() {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(world);
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterAdsAnalyticsComponents(registry);
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
    }
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Frame();
            status->Tick();
        }
    }

    // Declared first, since the members below are built from it in order and must be destroyed
    // before it.
    Engine::World world;
    Engine::UiDriver ui{world};
    std::shared_ptr<Status::FakeAdsStatus> status = std::make_shared<Status::FakeAdsStatus>(&world);
    FakeAdsProvider provider{std::make_shared<FakeAdsSettings>(), status, &world};
};

TEST_F(FakeAdsTest, NothingIsReadyForFourSecondsOfRealTimeAfterStartThenEverythingIs) {
    // At a tenth of normal speed, 4 s of game time would take 2400 frames. The test expects 240,
    // so the wait must run on real time.
    world.time().SetTimeScale(0.1f);
    // Half a second passes before the start and must not count towards the four seconds.
    Play(30);
    provider.Start();
    const auto ready = [&] {
        return provider.HasRewardedVideos() && provider.HasInterstitialVideos() &&
               provider.HasRewardedVideoAndNotCapped("skins_shop") &&
               provider.HasInterstitialAndNotCapped("win_screen_continue");
    };
    // Not the same as "not ready": every one of the four questions has to say no, so a single
    // early yes fails.
    const auto noneReady = [&] {
        return !provider.HasRewardedVideos() && !provider.HasInterstitialVideos() &&
               !provider.HasRewardedVideoAndNotCapped("skins_shop") &&
               !provider.HasInterstitialAndNotCapped("win_screen_continue");
    };
    EXPECT_TRUE(noneReady());
    // 238 frames are about 3.97 s; the two played later make 240, exactly 4 s.
    Play(4 * 60 - 2);
    EXPECT_TRUE(noneReady()) << "short of 4 s; the time scale does not stretch it";
    Play(2);
    EXPECT_TRUE(ready());
    Play(600);
    EXPECT_TRUE(ready()) << "ready for good";
}

TEST_F(FakeAdsTest, WatchPaysCancelClosesAndEachShowIsItsOwnWindowNamingThePlacement) {
    struct Case {
        bool rewarded;
        const char* button;
        AdWatchResult result;
    };
    for (const Case& c : {Case{true, "WatchButton", AdWatchResult::Watched},
                          Case{true, "CancelButton", AdWatchResult::Closed},
                          Case{false, "WatchButton", AdWatchResult::Watched}}) {
        SCOPED_TRACE(std::string(c.button) + (c.rewarded ? " rewarded" : " interstitial"));
        auto shown =
            c.rewarded ? provider.ShowRewardedAd("skins_shop") : provider.ShowInterstitialAd("lose_screen");
        // Gives the window time to appear before it is read and clicked.
        Play(2);
        ASSERT_NE(provider.window(), nullptr);
        EXPECT_FALSE(shown.IsCompleted());
        EXPECT_EQ(ui.ReadText("FakeAdsWindow/Window/Panel/Placement"),
                  c.rewarded ? "skins_shop" : "lose_screen");
        Engine::GameObject* mark = ui.Find("FakeAdsWindow/Window/Panel/RewardedMark");
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->activeSelf(), c.rewarded) << "the rewarded mark shows only for rewarded ads";
        ASSERT_TRUE(ui.Click(std::string("FakeAdsWindow/Window/") + c.button));
        // No frame is played after the click, so the button itself must complete the task. The
        // window needs further frames to go away.
        ASSERT_TRUE(shown.IsCompleted());
        EXPECT_EQ(shown.Result(), c.result);
        Play(2);
        EXPECT_FALSE(ui.Exists("FakeAdsWindow")) << "the answer closes the window";
    }
    // A second show neither closes nor answers the first. The provider points at the newer window,
    // and cancelling that one leaves the older task open.
    auto first = provider.ShowRewardedAd("a");
    auto second = provider.ShowInterstitialAd("b");
    Play(2);
    ASSERT_NE(provider.window(), nullptr);
    EXPECT_EQ(provider.window()->Placement, "b") << "the newer window";
    provider.window()->Cancel();
    EXPECT_EQ(second.Result(), AdWatchResult::Closed);
    EXPECT_FALSE(first.IsCompleted());
}

TEST_F(FakeAdsTest, OneBannerAtATimeAndHidingNoneDoesNothing) {
    provider.HideBanner();
    // Shown twice in a row, yet one banner must exist. The hides before the first show and after
    // the last one cover the case of no banner.
    provider.ShowBanner();
    provider.ShowBanner();
    Play(2);
    EXPECT_EQ(world.FindObjectsOfType<FakeBanner>().size(), 1u);
    provider.HideBanner();
    Play(2);
    EXPECT_TRUE(world.FindObjectsOfType<FakeBanner>().empty());
    provider.HideBanner();
    EXPECT_EQ(provider.banner(), nullptr);
}

}  // namespace
