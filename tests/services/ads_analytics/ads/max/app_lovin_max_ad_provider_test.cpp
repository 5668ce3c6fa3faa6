#include "services/ads_analytics/ads/max/app_lovin_max_ad_provider.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/boot/startup_signals.h"
#include "platform/ads/advertiser_stand_in.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using Bowfolk::AdFormat;
using Bowfolk::AdWatchResult;
using Thornvale::Ads::Max::AppLovinMaxAdProvider;
using Thornvale::Ads::Max::AppLovinMaxSettings;

// The adapter over the stand-in SDK, both stepped as their containers would step them: one
// frame of 1/60 s, one fixed step, one tick.
class MaxAdapterTest : public ::testing::Test {
protected:
    MaxAdapterTest() {
        bus->DeclareSignal<Bowfolk::TechnicalStepStart>();
        bus->DeclareSignal<Bowfolk::TechnicalStepFinish>();
        // Starts and finishes go into the same list, so one comparison checks that both came and
        // in which order.
        steps.push_back(bus->Subscribe<Bowfolk::TechnicalStepStart>(
            [this](const Bowfolk::TechnicalStepStart& s) { stepNames.push_back(s.StepName); }));
        steps.push_back(bus->Subscribe<Bowfolk::TechnicalStepFinish>(
            [this](const Bowfolk::TechnicalStepFinish& s) { stepNames.push_back(s.StepName); }));
    }
    // Can be called repeatedly in one test: it replaces the SDK and the adapter and empties the
    // step names, so each case starts anew. It puts its own SDK key over the one in the given
    // settings.
    void Make(Platform::AdvertiserStandInSettings standIn, AppLovinMaxSettings settings = {}) {
        settings.SdkKey = "secret-sdk-key";
        // Makes a fixed step as long as a frame, to match the single fixed tick that Step gives
        // the SDK per frame.
        world.time().SetFixedDeltaTime(1.0f / 60.0f);
        sdk = std::make_shared<Platform::AdvertiserStandIn>(world, standIn, data.path());
        stepNames.clear();
        provider = std::make_unique<AppLovinMaxAdProvider>(std::make_shared<AppLovinMaxSettings>(settings),
                                                           sdk, bus, &world);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Frame();
            // The SDK goes before the adapter, so callbacks delivered in this step are there when
            // the adapter ticks.
            sdk->FixedTick();
            provider->Tick();
        }
    }
    // The frames at which the stand-in was asked to load the format.
    std::vector<int64_t> LoadFrames(const std::string& format) {
        std::vector<int64_t> frames;
        // The trace holds one JSON object per line. Entries without a call or format fall back to
        // an empty string and are passed over, and a file that does not exist gives an empty list.
        std::ifstream in(data.path() / "trace/ads.jsonl");
        for (std::string line; std::getline(in, line);) {
            const auto entry = nlohmann::json::parse(line);
            if (entry.value("call", "") == "Load" && entry.value("format", "") == format)
                frames.push_back(entry.value("frame", int64_t{0}));
        }
        return frames;
    }
    // Turns frame numbers into seconds between neighbours: frames 60, 180 and 420 give 2 and 4.
    // There is one gap fewer than there are frames, and none for an empty list.
    static std::vector<double> Gaps(const std::vector<int64_t>& frames) {
        std::vector<double> gaps;
        for (size_t i = 1; i < frames.size(); ++i)
            gaps.push_back(static_cast<double>(frames[i] - frames[i - 1]) / 60.0);
        return gaps;
    }

    Engine::World world;
    Engine::Testing::TempDirectory data;
    std::shared_ptr<Platform::AdvertiserStandIn> sdk;
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::unique_ptr<AppLovinMaxAdProvider> provider;
    std::vector<std::string> stepNames;
    std::vector<Engine::Connection> steps;
};

TEST_F(MaxAdapterTest, EachShowEndsWithTheResultTheSdksCallbacksAddUpTo) {
    struct Case {
        const char* outcome;
        bool rewarded;
        AdWatchResult result;
    };
    // Closing early is where the formats differ: an interstitial still counts as Watched, while a
    // rewarded ad ends Closed. A display failure ends Closed for both.
    const Case cases[] = {
        {"watched", false, AdWatchResult::Watched},      {"clicked", false, AdWatchResult::Clicked},
        {"closed_early", false, AdWatchResult::Watched}, {"display_failed", false, AdWatchResult::Closed},
        {"watched", true, AdWatchResult::Watched},       {"clicked", true, AdWatchResult::Clicked},
        {"closed_early", true, AdWatchResult::Closed},   {"display_failed", true, AdWatchResult::Closed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.outcome) + (c.rewarded ? " rewarded" : " interstitial"));
        Platform::AdvertiserStandInSettings standIn;
        standIn.showOutcome = c.outcome;
        // Six frames at 1/60 s, so the ten steps played after the show are enough for its
        // callbacks to arrive.
        standIn.delaySeconds = 0.1f;
        Make(standIn);
        EXPECT_FALSE(provider->HasInterstitialVideos()) << "nothing before start";
        // Before the start a show must be over at once; Result() is read without any step in
        // between.
        EXPECT_EQ(provider->ShowRewardedAd("p").Result(), AdWatchResult::NotAvailable);
        provider->Start();
        Step(3);
        ASSERT_TRUE(c.rewarded ? provider->HasRewardedVideos() : provider->HasInterstitialVideos());
        auto shown = c.rewarded ? provider->ShowRewardedAd("win_screen_double")
                                : provider->ShowInterstitialAd("win_screen_continue");
        EXPECT_FALSE(shown.IsCompleted()) << "callbacks come at a later step, never inside the call";
        Step(10);
        ASSERT_TRUE(shown.IsCompleted());
        EXPECT_EQ(shown.Result(), c.result);
        Step(2);
        EXPECT_TRUE(c.rewarded ? provider->HasRewardedVideos() : provider->HasInterstitialVideos())
            << "a hide or a display failure loads the next one at once";
        // The two names appear once each, so neither the show nor the reload announces the SDK
        // start again.
        EXPECT_EQ(stepNames, (std::vector<std::string>{"applovin_max_start", "applovin_max_finish"}));
    }
}

TEST_F(MaxAdapterTest, FailedLoadsRetryAfterTwoFourEightSecondsOfRealTimeAndStartOverAfterASuccess) {
    Platform::AdvertiserStandInSettings standIn;
    // One entry is used per load. Three failures and a success give gaps of 2, 4 and 8 s; after
    // the show the next load fails and is repeated 2 s later. That makes six loads and five gaps.
    standIn.interstitialLoads = {"fail:1", "fail:2", "fail:3", "ok", "fail:4", "ok"};
    // Seven failures before the success: the wait doubles up to 32 s and stays there. The gaps add
    // up to 126 s, well within the 148 s played in total.
    standIn.rewardedLoads = {"fail:1", "fail:1", "fail:1", "fail:1", "fail:1", "fail:1", "fail:1", "ok"};
    standIn.showOutcome = "watched";
    standIn.delaySeconds = 0.0f;
    Make(standIn);
    // The game's time scale does not slow the retries.
    world.time().SetTimeScale(0.25f);
    provider->Start();
    // The first three waits add up to 14 s, so after 15 s the fourth load has succeeded.
    Step(60 * 15);
    ASSERT_TRUE(provider->HasInterstitialVideos());
    auto shown = provider->ShowInterstitialAd("lose_screen");
    Step(60 * 3);
    EXPECT_EQ(shown.Result(), AdWatchResult::Watched);
    Step(60 * 130);
    const std::vector<double> interstitial = Gaps(LoadFrames("interstitial"));
    // The gap at index 3 is left unchecked, as it depends on when the show took place and not on a
    // retry delay.
    ASSERT_EQ(interstitial.size(), 5u);
    EXPECT_NEAR(interstitial[0], 2.0, 0.05);
    EXPECT_NEAR(interstitial[1], 4.0, 0.05);
    EXPECT_NEAR(interstitial[2], 8.0, 0.05);
    EXPECT_NEAR(interstitial[4], 2.0, 0.05) << "the first failure after a success waits 2 s again";
    const std::vector<double> rewarded = Gaps(LoadFrames("rewarded"));
    const double expected[] = {2, 4, 8, 16, 32, 32, 32};
    ASSERT_EQ(rewarded.size(), std::size(expected));
    for (size_t i = 0; i < rewarded.size(); ++i) {
        EXPECT_NEAR(rewarded[i], expected[i], 0.05) << i;
    }
    EXPECT_TRUE(provider->HasRewardedVideos());
    // The success puts the counter back to zero, which is what makes a later failure begin at 2 s
    // again.
    EXPECT_EQ(provider->attemptLoadRewarded(), 0);
}

TEST_F(MaxAdapterTest, APendingReloadEndsWithTheAdapter) {
    Platform::AdvertiserStandInSettings standIn;
    standIn.interstitialLoads = {"fail:1"};
    Make(standIn);
    provider->Start();
    Step(3);
    ASSERT_EQ(provider->attemptLoadInterstitial(), 1) << "a reload is due in 2 s";
    // Destroys the adapter while its reload is still waiting; the world and the SDK live on.
    provider.reset();
    // Three seconds, longer than the 2 s wait. Step cannot be used here, because it would tick the
    // adapter that no longer exists.
    for (int i = 0; i < 60 * 3; ++i) {
        world.Frame();
        sdk->FixedTick();
    }
    EXPECT_EQ(LoadFrames("interstitial").size(), 1u) << "nobody reloads for a gone adapter";
}

TEST_F(MaxAdapterTest, ARewardedShowOverAPendingInterstitialClosesItWithAnError) {
    Platform::AdvertiserStandInSettings standIn;
    // With this outcome the show gets no ending from the SDK, so whatever completes the task has
    // to come from the adapter.
    standIn.showOutcome = "never";
    Make(standIn);
    provider->Start();
    Step(3);
    auto interstitial = provider->ShowInterstitialAd("win_screen_continue");
    Step(2);
    Engine::LogCapture capture;
    auto rewarded = provider->ShowRewardedAd("skins_shop");
    // No step is played after the second show, so the first must be closed inside that call.
    ASSERT_TRUE(interstitial.IsCompleted());
    EXPECT_EQ(interstitial.Result(), AdWatchResult::Closed);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error,
                                 "ShowRewardedAd called, but currently shown ad is supposedly "
                                 "not over yet. Closing previous."));
    EXPECT_FALSE(rewarded.IsCompleted()) << "the rewarded ad was ready, so it shows";
}

TEST_F(MaxAdapterTest, AnInterstitialLoadFailureEndsOnlyAPendingInterstitial) {
    struct Case {
        bool rewardedPending;
        bool ended;
    };
    // A fresh adapter for each row, with one show left open, so the failure callback has a single
    // task it could end.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.rewardedPending ? "rewarded pending" : "interstitial pending");
        Platform::AdvertiserStandInSettings standIn;
        standIn.showOutcome = "never";
        Make(standIn);
        provider->Start();
        Step(3);
        auto pending = c.rewardedPending ? provider->ShowRewardedAd("skins_shop")
                                         : provider->ShowInterstitialAd("win_screen_continue");
        Step(2);
        // Fired by hand, because the scripted loads have succeeded by now. It stands for a load
        // that fails while an ad is still on screen.
        sdk->Callbacks().Interstitial.OnAdLoadFailedEvent.Invoke("unit",
                                                                 Platform::MaxErrorInfo{204, "no fill"});
        EXPECT_EQ(pending.IsCompleted(), c.ended);
        // A load failure ends the interstitial as NotAvailable, not as Closed like a display
        // failure.
        if (c.ended) {
            EXPECT_EQ(pending.Result(), AdWatchResult::NotAvailable);
        }
        // A rewarded load failure never ends a pending show.
        sdk->Callbacks().Rewarded.OnAdLoadFailedEvent.Invoke("unit", Platform::MaxErrorInfo{204, "no fill"});
        if (!c.ended) {
            EXPECT_FALSE(pending.IsCompleted());
        }
    }
}

TEST_F(MaxAdapterTest, AnEmptyBannerIdIsAWarningAndTheBannerNeverShows) {
    // Set up before the adapter exists, so that warnings from its construction and its start are
    // both caught.
    Engine::LogCapture capture;
    AppLovinMaxSettings settings;
    settings.AndroidBannerAdUnitId = "";
    Make({}, settings);
    provider->Start();
    Step(3);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "Banner AdUnitId Is Empty"));
    // Asking for the banner anyway must be harmless and leave the SDK without one.
    provider->ShowBanner();
    EXPECT_FALSE(sdk->bannerShown());
    EXPECT_TRUE(provider->HasInterstitialVideos()) << "the other formats are set up";
}

TEST_F(MaxAdapterTest, PaidImpressionsAreRevenueInfosInUsdWithTheConfigurationsCountry) {
    Platform::AdvertiserStandInSettings standIn;
    standIn.revenuePerImpression = 0.012;
    standIn.countryCode = "DE";
    standIn.delaySeconds = 0.0f;
    Make(standIn);
    std::vector<Bowfolk::AdRevenueInfo> paid;
    auto connection =
        provider->RevenueReceived().Subscribe([&](const Bowfolk::AdRevenueInfo& i) { paid.push_back(i); });
    provider->Start();
    Step(3);
    auto shown = provider->ShowRewardedAd("chest_open");
    Step(3);
    // No banner is shown in this test, so its payment is fired by hand. It arrives after the
    // rewarded one, which fixes the order of the two entries.
    sdk->Callbacks().Banner.OnAdRevenuePaidEvent.Invoke(
        Platform::MaxAdInfo{"b", "default", "c", "Net", "np", 0.5});
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0].Format, AdFormat::Rewarded);
    // The placement is the one passed to the show call.
    EXPECT_EQ(paid[0].Placement, "chest_open");
    EXPECT_DOUBLE_EQ(paid[0].Value, 0.012);
    EXPECT_EQ(paid[1].Format, AdFormat::Banner);
    for (const auto& info : paid) {
        // The network is the mediation name even though the banner callback carries "Net" among
        // its fields.
        EXPECT_EQ(info.Network, "MAX");
        EXPECT_EQ(info.Currency, "USD");
        EXPECT_EQ(info.Country, "DE");
    }
}

TEST_F(MaxAdapterTest, TheSdkKeyAndAdUnitIdsNeverReachTheLogOrTheTrace) {
    Engine::LogCapture capture;
    AppLovinMaxSettings settings;
    settings.AndroidInterstitialAdUnitId = "inter-unit-secret";
    settings.AndroidRewardedAdUnitId = "rewarded-unit-secret";
    Platform::AdvertiserStandInSettings standIn;
    // A failing first load brings the error path into the check as well, where a message could
    // easily include the ad unit id.
    standIn.interstitialLoads = {"fail:3"};
    Make(standIn, settings);
    provider->Start();
    // 200 frames are about 3.3 s, enough for the retry after 2 s to happen too.
    Step(200);
    auto shown = provider->ShowRewardedAd("skins_shop");
    Step(60);
    const std::string trace = Engine::Testing::ReadFile(data.path() / "trace/ads.jsonl");
    // Proves that the key call was traced, so the searches below do not pass merely because the
    // file is empty.
    ASSERT_NE(trace.find("\"call\":\"SetSdkKey\""), std::string::npos);
    for (const char* secret : {"secret-sdk-key", "inter-unit-secret", "rewarded-unit-secret"}) {
        EXPECT_EQ(trace.find(secret), std::string::npos) << secret;
        for (auto level : {Engine::LogLevel::Info, Engine::LogLevel::Warning, Engine::LogLevel::Error})
            EXPECT_FALSE(capture.ContainsFragment(level, secret)) << secret;
    }
}

}  // namespace
