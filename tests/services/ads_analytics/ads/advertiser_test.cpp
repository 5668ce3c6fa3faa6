/*
 * Runs the ads facade against a scripted provider and checks, for interstitials, rewarded ads and
 * banners, what it answers, which signals it fires and what reaches the history. The history feeds
 * the capping, so one recorded show can block a later interstitial. Most tests set conditions on
 * the shared config, switches, disabler and provider, call the facade, then compare the signal
 * lines written down on the way. Time moves when a test advances the virtual clock or plays
 * frames, so no test waits. Tests that loop over cases must undo or rebuild whatever the case
 * before them left behind.
 */
#include "services/ads_analytics/ads/advertiser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/di/signal_bus.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "persistence/game_configs/ads_config.h"
#include "services/ads_analytics/ads/ad_capping.h"
#include "services/ads_analytics/ads/ad_disabler.h"
#include "services/ads_analytics/ads/ads_info_provider.h"
#include "services/ads_analytics/contracts/ad_signals.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/services/ads_analytics/ads/scripted_ad_provider.h"

namespace {

using namespace Bowfolk;
using Bowfolk::Testing::ScriptedAdProvider;

// The facade over a scripted provider, with the real history, capping and disabler, the Part's
// default config, both switches on and every ad signal written down as a line.
class AdvertiserTest : public ::testing::Test {
protected:
    AdvertiserTest() {
        Engine::WorldOptions options;
        // The world and the history share this clock, so advancing it by hand also ages the ads
        // already recorded.
        options.clock = clock;
        world = std::make_unique<Engine::World>(options);
        history = std::make_shared<AdsInfoProvider>(clock);
        capping = std::make_shared<AdCapping>(history, config);
        disabler = std::make_shared<AdDisabler>(std::make_shared<Engine::Prefs>(dir.path() / "prefs.json"));
        interstitials->ApplyDefault(true);
        rewarded->ApplyDefault(true);
        Listen<RewardedAdWatched>([](const RewardedAdWatched& s) {
            return "RewardedAdWatched " + s.Placement + " " + std::string(ToString(s.Result));
        });
        Listen<RewardedAdRequested>([](const RewardedAdRequested& s) {
            return "RewardedAdRequested " + s.Placement + (s.IsAdAvailable ? " yes" : " no");
        });
        Listen<RewardedAdStarted>(
            [](const RewardedAdStarted& s) { return "RewardedAdStarted " + s.Placement; });
        Listen<InterstitialAdWatched>([](const InterstitialAdWatched& s) {
            return "InterstitialAdWatched " + s.Placement + " " + std::string(ToString(s.Result));
        });
        Listen<InterstitialAdStarted>(
            [](const InterstitialAdStarted& s) { return "InterstitialAdStarted " + s.Placement; });
        Listen<InterstitialAdRequested>([](const InterstitialAdRequested& s) {
            return "InterstitialAdRequested " + s.Placement + (s.IsAdAvailable ? " yes" : " no");
        });
        Listen<BannerRequested>([](const BannerRequested& s) {
            return "BannerRequested " + s.Placement + (s.IsAdAvailable ? " yes" : " no");
        });
        Listen<BannerStarted>([](const BannerStarted& s) { return "BannerStarted " + s.Placement; });
        Listen<BannerWatched>([](const BannerWatched& s) { return "BannerWatched " + s.Placement; });
        Listen<AdsInitializationStart>(
            [](const AdsInitializationStart&) { return std::string("AdsInitializationStart"); });
        // Built last, because history, capping and disabler are assigned in this body and would
        // still be null pointers if handed over earlier.
        advertiser = std::make_unique<Advertiser>(Advertiser::Services{provider, capping, disabler, history,
                                                                       interstitials, rewarded, nullptr,
                                                                       config, bus, world.get()});
    }

    // Turns each signal of one type into a text line in the shared list. Because all types go into
    // one list, a single comparison checks the texts, the number of signals and their order across
    // types. The describe function is copied into the handler, since the parameter is gone by the
    // time a signal fires.
    template <typename Signal, typename Describe>
    void Listen(Describe describe) {
        bus->DeclareSignal<Signal>();
        subscriptions.push_back(
            bus->Subscribe<Signal>([this, describe](const Signal& s) { signals.push_back(describe(s)); }));
    }

    // For shows that must be over by the time the call returns. Result() is read only from a
    // completed task. An unfinished one fails the expectation and yields NotAvailable, so the test
    // goes on; since NotAvailable is also a real result, the failed expectation is what tells the
    // two apart.
    AdWatchResult Ended(Engine::Task<AdWatchResult> task) {
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() ? task.Result() : AdWatchResult::NotAvailable;
    }

    // Frames of game time with the facade ticked, as its container would.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            world->Frame();
            advertiser->Tick();
        }
    }

    Engine::Testing::TempDirectory dir;
    // Starts at a fixed moment, the Unix epoch, so the recorded times do not depend on when the
    // tests run.
    std::shared_ptr<Engine::VirtualClock> clock =
        std::make_shared<Engine::VirtualClock>(Engine::kUnixEpochTicks);
    // Declared before the facade and therefore destroyed after it, which matters because the
    // facade gets a raw pointer to the world.
    std::unique_ptr<Engine::World> world;
    std::shared_ptr<ScriptedAdProvider> provider = std::make_shared<ScriptedAdProvider>();
    std::shared_ptr<Thornvale::Ads::AdsConfig> config = std::make_shared<Thornvale::Ads::AdsConfig>();
    std::shared_ptr<AdsInfoProvider> history;
    std::shared_ptr<AdCapping> capping;
    std::shared_ptr<AdDisabler> disabler;
    std::shared_ptr<InterstitialAvailability> interstitials = std::make_shared<InterstitialAvailability>();
    std::shared_ptr<RewardedAvailability> rewarded = std::make_shared<RewardedAvailability>();
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::unique_ptr<Advertiser> advertiser;
    std::vector<std::string> signals;
    // Declared last and so destroyed first, while the bus and the signal list that the handlers
    // write to still exist.
    std::vector<Engine::Connection> subscriptions;
};

TEST_F(AdvertiserTest, AnInterstitialIsAskedForByLevelCappingSwitchDisablerAndProviderInThatOrder) {
    struct Case {
        const char* name;
        int level;
        bool recentAd;  // an ad recorded 10 s ago, within the global 30 s
        bool switchOn;
        bool adsDisabled;
        bool ignored;  // the placement is in IgnoreDisablerPlacements
        bool providerReady;
        // The expected reply to the availability question. It can be true for an ad that will not
        // be seen, as in the row with ads disabled.
        bool answer;
        std::vector<std::string> signals;
        // Shows how far the checks went: false means that the answer was settled before the
        // provider was consulted.
        bool providerAsked;
        // Compared only where the answer is true, since the loop skips the show for the other
        // rows.
        AdWatchResult shown;
    };
    // The rows vary the "at LevelToShowAd" row one condition at a time, and the last row adds the
    // ignore list to "ads disabled". Level 2 is refused and level 3 passes, so the limit itself is
    // included. A refusal by level, capping or switch leaves no signal and no question to the
    // provider, while an unloaded ad does send a request signal ending in "no".
    const Case cases[] = {
        {"below LevelToShowAd", 2, false, true, false, false, true, false, {}, false, AdWatchResult::Watched},
        {"at LevelToShowAd",
         3,
         false,
         true,
         false,
         false,
         true,
         true,
         {"InterstitialAdRequested win_screen_continue yes"},
         true,
         AdWatchResult::Watched},
        {"nothing loaded",
         3,
         false,
         true,
         false,
         false,
         false,
         false,
         {"InterstitialAdRequested win_screen_continue no"},
         true,
         AdWatchResult::Watched},
        {"capped", 3, true, true, false, false, true, false, {}, false, AdWatchResult::Watched},
        {"switch off", 3, false, false, false, false, true, false, {}, false, AdWatchResult::Watched},
        {"ads disabled", 3, false, true, true, false, true, true, {}, false, AdWatchResult::Disabled},
        {"disabled but ignored",
         3,
         false,
         true,
         true,
         true,
         true,
         true,
         {"InterstitialAdRequested win_screen_continue yes"},
         true,
         AdWatchResult::Watched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty history, or the ad shown in "at LevelToShowAd" would cap
        // "nothing loaded" right after it. The capping and the facade were given the old history,
        // so both have to be rebuilt, in this order.
        history = std::make_shared<AdsInfoProvider>(clock);
        capping = std::make_shared<AdCapping>(history, config);
        advertiser = std::make_unique<Advertiser>(Advertiser::Services{provider, capping, disabler, history,
                                                                       interstitials, rewarded, nullptr,
                                                                       config, bus, world.get()});
        if (c.recentAd) {
            // A rewarded ad in another placement is enough to hold back the interstitial: the
            // global gap counts across formats and placements. After 10 s, 20 of the 30 s are
            // still to run.
            history->RegisterAdWatch("skins_shop", AdWatchResult::Watched, AdFormat::Rewarded);
            clock->Advance(10.0);
        }
        // The switch, the disabler, the config and the provider live on through the loop, so every
        // case sets them in both directions instead of relying on defaults.
        interstitials->Toggle(c.switchOn);
        // The first row clears a reason that was never set, and that has to succeed as well.
        ASSERT_TRUE(disabler->SetDisabled("PermanentNoAds", AdDisableScope::Ads, c.adsDisabled));
        // Changed after the facade was built. It must still take effect, because the config is one
        // shared object and not a snapshot.
        config->IgnoreDisablerPlacements =
            c.ignored ? std::vector<std::string>{"win_screen_continue"} : std::vector<std::string>{};
        provider->interstitialReady = c.providerReady;
        provider->asked.clear();
        signals.clear();

        EXPECT_EQ(advertiser->HasInterstitialAndNotCapped("win_screen_continue", c.level), c.answer);
        EXPECT_EQ(signals, c.signals);
        EXPECT_EQ(!provider->asked.empty(), c.providerAsked);
        if (!c.answer) continue;
        // Asked first, then shown: a suppressed one ends Disabled with nothing fired or recorded.
        signals.clear();
        // Taken before the show so that the suppressed case can prove that nothing was added.
        const size_t before = history->AdInfos().size();
        EXPECT_EQ(Ended(advertiser->ShowInterstitialAd("win_screen_continue")), c.shown);
        if (c.shown == AdWatchResult::Disabled) {
            EXPECT_TRUE(signals.empty());
            EXPECT_EQ(history->AdInfos().size(), before);
        } else {
            // The request signal belongs to the availability question and is not repeated here;
            // the show itself sends the start and the result.
            EXPECT_EQ(signals,
                      (std::vector<std::string>{"InterstitialAdStarted win_screen_continue",
                                                "InterstitialAdWatched win_screen_continue Watched"}));
            // An assertion, because front() on an empty history would be undefined. No case that
            // gets this far had an ad recorded beforehand, so the front entry is the one just
            // shown.
            ASSERT_EQ(history->AdInfos().size(), before + 1);
            EXPECT_EQ(history->AdInfos().front().Format, AdFormat::Interstitial);
        }
    }
}

TEST_F(AdvertiserTest, ASuppressedRewardedAdIsAvailableAndEndsDisabledWhichStillPays) {
    struct Case {
        const char* name;
        bool switchOn;
        AdDisableScope disabled;
        bool providerReady;
        AdWatchResult providerResult;
        bool answer;
        AdWatchResult result;
        std::vector<std::string> signals;
        size_t recorded;
    };
    // The two suppressed rows set the provider to not ready with the result Closed, yet expect
    // true and Disabled, which proves that the provider's state plays no part. "Not loaded" is
    // different: the show goes ahead, sends its start and result signals and is recorded as
    // NotAvailable. The last row shows that the Ads scope leaves rewarded ads alone.
    const Case cases[] = {
        {"watched",
         true,
         AdDisableScope::None,
         true,
         AdWatchResult::Watched,
         true,
         AdWatchResult::Watched,
         {"RewardedAdRequested skins_shop yes", "RewardedAdStarted skins_shop",
          "RewardedAdWatched skins_shop Watched"},
         1},
        {"not loaded",
         true,
         AdDisableScope::None,
         false,
         AdWatchResult::NotAvailable,
         false,
         AdWatchResult::NotAvailable,
         {"RewardedAdRequested skins_shop no", "RewardedAdStarted skins_shop",
          "RewardedAdWatched skins_shop NotAvailable"},
         1},
        {"switch off",
         false,
         AdDisableScope::None,
         false,
         AdWatchResult::Closed,
         true,
         AdWatchResult::Disabled,
         {},
         0},
        {"rewarded disabled",
         true,
         AdDisableScope::Rewarded,
         false,
         AdWatchResult::Closed,
         true,
         AdWatchResult::Disabled,
         {},
         0},
        {"only the other ads disabled",
         true,
         AdDisableScope::Ads,
         true,
         AdWatchResult::Clicked,
         true,
         AdWatchResult::Clicked,
         {"RewardedAdRequested skins_shop yes", "RewardedAdStarted skins_shop",
          "RewardedAdWatched skins_shop Clicked"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rewarded->Toggle(c.switchOn);
        // The reason is set here and cleared at the end of the case, because the disabler is
        // shared and would otherwise suppress the rows that follow.
        if (c.disabled != AdDisableScope::None) {
            ASSERT_TRUE(disabler->SetDisabled("vip", c.disabled, true));
        }
        provider->rewardedReady = c.providerReady;
        provider->result = c.providerResult;
        signals.clear();
        // The history is kept across the rows, so the count is taken as a difference. In the last
        // row two ads have been recorded with the clock standing still, and the rewarded question
        // still gets a yes.
        const size_t before = history->AdInfos().size();
        EXPECT_EQ(advertiser->HasRewardedVideoAndNotCapped("skins_shop"), c.answer);
        const AdWatchResult result = Ended(advertiser->ShowRewardedAd("skins_shop"));
        EXPECT_EQ(result, c.result);
        // NotAvailable is the one result in these rows that must not pay; Watched, Clicked and
        // Disabled all do.
        EXPECT_EQ(ShouldReceivedReward(result), c.result != AdWatchResult::NotAvailable);
        EXPECT_EQ(signals, c.signals);
        EXPECT_EQ(history->AdInfos().size() - before, c.recorded);
        if (c.disabled != AdDisableScope::None) {
            ASSERT_TRUE(disabler->SetDisabled("vip", c.disabled, false));
        }
    }
    // A number cast into the enum, as opposed to a named result, must not pay.
    EXPECT_FALSE(ShouldReceivedReward(static_cast<AdWatchResult>(7)));
}

TEST_F(AdvertiserTest, ANotAvailableShowIsRecordedAndCapsTheNextInterstitialLikeAWatchedOne) {
    provider->result = AdWatchResult::NotAvailable;
    // The show is called without asking for availability first, and the NotAvailable result is
    // recorded all the same.
    EXPECT_EQ(Ended(advertiser->ShowInterstitialAd("lose_screen")), AdWatchResult::NotAvailable);
    // At 29.9 s the global gap of 30 s still blocks; another 0.1 s makes exactly 30 s, which is
    // allowed. Level 5 is above the level limit, so the gap alone decides both answers.
    clock->Advance(29.9);
    EXPECT_FALSE(advertiser->HasInterstitialAndNotCapped("win_screen_continue", 5));
    clock->Advance(0.1);
    EXPECT_TRUE(advertiser->HasInterstitialAndNotCapped("win_screen_continue", 5));
}

TEST_F(AdvertiserTest, AnEmptyPlacementIsBasicIntInTheSignalsAndTheHistoryWithOneError) {
    Engine::LogCapture capture;
    EXPECT_EQ(Ended(advertiser->ShowRewardedAd("")), AdWatchResult::Watched);
    // This follows the rewarded show with no time in between and still runs, so the show call does
    // not apply the capping itself. Callers have to ask for availability first.
    EXPECT_EQ(Ended(advertiser->ShowInterstitialAd("")), AdWatchResult::Watched);
    EXPECT_EQ(signals, (std::vector<std::string>{
                           "RewardedAdStarted BasicInt", "RewardedAdWatched BasicInt Watched",
                           "InterstitialAdStarted BasicInt", "InterstitialAdWatched BasicInt Watched"}));
    // Checked with an assertion, since back() needs an entry.
    ASSERT_EQ(history->AdInfos().size(), 2u);
    EXPECT_EQ(history->AdInfos().back().Placement, "BasicInt");
    // Two errors for two shows, so one for each empty placement.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "Placement was not set"));
}

TEST_F(AdvertiserTest, ABannerShowsFromItsLevelWhenTheConfigAllowsAndAdsAreNotDisabled) {
    struct Case {
        const char* name;
        int level;
        bool showBanner;
        bool disabled;
        bool shown;
    };
    // Rows one to three each fail a single condition and the last one meets them all, again with
    // level 3 as the first that passes.
    const Case cases[] = {{"below LevelToShowBanner", 2, true, false, false},
                          {"banners off in the config", 3, false, false, false},
                          {"ads disabled", 3, true, true, false},
                          {"shown", 3, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config->ShowBanner = c.showBanner;
        // The third row sets the reason and the fourth clears it again, so the order of the rows
        // does not matter.
        ASSERT_TRUE(disabler->SetDisabled("PermanentNoAds", AdDisableScope::Ads, c.disabled));
        signals.clear();
        provider->asked.clear();
        advertiser->ShowBanner(c.level);
        // A refused banner still sends a request signal ending in "no", unlike an interstitial
        // refused by level, capping or switch. The placement is the fixed name "default", as
        // ShowBanner takes only a level.
        const std::vector<std::string> expected =
            c.shown ? std::vector<std::string>{"BannerRequested default yes", "BannerStarted default",
                                               "BannerWatched default"}
                    : std::vector<std::string>{"BannerRequested default no"};
        EXPECT_EQ(signals, expected);
        // A refusal must not reach the provider at all.
        EXPECT_EQ(provider->asked,
                  c.shown ? std::vector<std::string>{"show banner"} : std::vector<std::string>{});
    }
}

TEST_F(AdvertiserTest, StartStartsTheProviderOnceRelaysItsEventsAndWatchesAvailabilityEachSecond) {
    std::vector<bool> rewardedChanges, interstitialChanges;
    std::vector<double> revenue;
    auto a =
        advertiser->RewardedAdAvailabilityChanged().Subscribe([&](bool v) { rewardedChanges.push_back(v); });
    auto b = advertiser->InterstitialAdAvailabilityChanged().Subscribe(
        [&](bool v) { interstitialChanges.push_back(v); });
    auto c = advertiser->RevenueReceived().Subscribe(
        [&](const AdRevenueInfo& info) { revenue.push_back(info.Value); });
    // Started twice on purpose: the second call must neither start the provider again nor repeat
    // the signal.
    advertiser->Start();
    advertiser->Start();
    EXPECT_EQ(provider->starts, 1);
    EXPECT_EQ(signals, std::vector<std::string>{"AdsInitializationStart"});

    // Fired by the provider itself, with no frame played, so the facade has to pass these events
    // on directly.
    provider->interstitialChanged.Invoke(false);
    provider->revenue.Invoke(
        AdRevenueInfo("MAX", "net", "p", "c", "u", "np", AdFormat::Banner, 0.25, "USD", "US"));
    EXPECT_EQ(interstitialChanges, std::vector<bool>{false});
    EXPECT_EQ(revenue, std::vector<double>{0.25});

    // The watch notices a change the provider never announced, within a second of game time.
    provider->rewardedReady = false;
    // At 60 frames to the second, 61 frames go one past a full second, so a check made each second
    // has come round. The list must hold a single false, which also rules out repeated reports of
    // the same state.
    Play(61);
    EXPECT_EQ(rewardedChanges, std::vector<bool>{false});
    // Put on screen without going through the facade, so the hiding cannot depend on ShowBanner
    // having been called.
    provider->bannerShown = true;
    ASSERT_TRUE(disabler->SetDisabled("PermanentNoAds", AdDisableScope::Ads, true));
    Play(61);
    EXPECT_FALSE(provider->bannerShown)
        << "a banner on screen goes within about a second of ads being disabled";
}

TEST_F(AdvertiserTest, AShowEndsWhenTheProviderEndsItAndOnlyThenIsRecorded) {
    // Makes the provider leave its task open until End is called, which separates the start of the
    // show from its end.
    provider->hold = true;
    Engine::Task<AdWatchResult> shown = advertiser->ShowRewardedAd("chest");
    EXPECT_FALSE(shown.IsCompleted());
    EXPECT_TRUE(history->AdInfos().empty());
    provider->End(AdWatchResult::Closed);
    // Ended takes the task by value, so the copy has to see the same completion as the original.
    EXPECT_EQ(Ended(shown), AdWatchResult::Closed);
    ASSERT_EQ(history->AdInfos().size(), 1u);
    EXPECT_EQ(history->AdInfos().front().WatchResult, AdWatchResult::Closed);
}

}  // namespace
