/*
 * Checks when AdCapping holds back an ad placement, given the ads already recorded, the config and
 * the time that has passed. The history and the test share one virtual clock: registering an ad
 * stamps it with the current time, the test then moves the clock by hand and asks IsCapped. A
 * placement with its own entry in SpecificTimeCappings is measured against ads at that same
 * placement, and one without an entry against the latest ad anywhere, with the 30 seconds of a
 * default AdsConfig.
 */
#include "services/ads_analytics/ads/ad_capping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "persistence/game_configs/ads_config.h"
#include "services/ads_analytics/ads/ads_info_provider.h"

namespace {

using namespace Bowfolk;
using Thornvale::Ads::AdsConfig;

// One recorded ad, then the clock moved, then a placement asked.
struct CappingCase {
    const char* name;
    // Becomes the config's SpecificTimeCappings; empty leaves the global capping in charge. Of two
    // entries for one placement the first is used, so 10 and 100 seconds with 20 elapsed give no
    // cap.
    std::vector<Thornvale::Ads::PlacementCappingSetup> own;
    std::string recordedAt;
    AdFormat format;
    AdWatchResult result;
    // Added to the clock after the ad is recorded. The limit itself is already free: 29.9 is
    // capped and 30.0 is not, and an own entry of 60 caps at 59 but not at 60. A negative value
    // puts the clock before the ad.
    double secondsLater;
    std::string asked;
    bool capped;
};

TEST(AdCapping, APlacementWaitsItsOwnTimeAfterItsOwnAdsElseTheGlobalTimeAfterAnyAd) {
    const std::vector<Thornvale::Ads::PlacementCappingSetup> lose60{{"lose_screen", 60.0f}};
    const CappingCase cases[] = {
        {"29.9 s after an interstitial",
         {},
         "win_screen_continue",
         AdFormat::Interstitial,
         AdWatchResult::Watched,
         29.9,
         "lose_screen",
         true},
        {"30.0 s after it",
         {},
         "win_screen_continue",
         AdFormat::Interstitial,
         AdWatchResult::Watched,
         30.0,
         "lose_screen",
         false},
        {"a rewarded ad caps too",
         {},
         "skins_shop",
         AdFormat::Rewarded,
         AdWatchResult::Watched,
         5.0,
         "lose_screen",
         true},
        {"a closed one too",
         {},
         "skins_shop",
         AdFormat::Rewarded,
         AdWatchResult::Closed,
         5.0,
         "lose_screen",
         true},
        {"own entry ignores ads elsewhere", lose60, "win_screen_continue", AdFormat::Interstitial,
         AdWatchResult::Watched, 5.0, "lose_screen", false},
        {"own ad 59 s ago", lose60, "lose_screen", AdFormat::Interstitial, AdWatchResult::Watched, 59.0,
         "lose_screen", true},
        {"own ad 60 s ago", lose60, "lose_screen", AdFormat::Interstitial, AdWatchResult::Watched, 60.0,
         "lose_screen", false},
        {"own entry of 0 never caps",
         {{"lose_screen", 0.0f}},
         "lose_screen",
         AdFormat::Interstitial,
         AdWatchResult::Watched,
         0.0,
         "lose_screen",
         false},
        {"a negative one neither",
         {{"lose_screen", -5.0f}},
         "lose_screen",
         AdFormat::Interstitial,
         AdWatchResult::Watched,
         1.0,
         "lose_screen",
         false},
        {"only the first of two entries counts",
         {{"lose_screen", 10.0f}, {"lose_screen", 100.0f}},
         "lose_screen",
         AdFormat::Interstitial,
         AdWatchResult::Watched,
         20.0,
         "lose_screen",
         false},
        {"letter case differs: the global capping", lose60, "win_screen_continue", AdFormat::Interstitial,
         AdWatchResult::Watched, 5.0, "Lose_Screen", true},
        {"the clock set back before the ad",
         {},
         "win_screen_continue",
         AdFormat::Interstitial,
         AdWatchResult::Watched,
         -3600.0,
         "lose_screen",
         true},
    };
    for (const CappingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new clock and history for each case, so no ad carries over. The start lies 1,000,000
        // seconds after the Unix epoch, so the case of -3600 still ends 996,400 seconds past it.
        auto clock = std::make_shared<Engine::VirtualClock>(Engine::kUnixEpochTicks +
                                                            1'000'000 * Engine::kTicksPerSecond);
        auto history = std::make_shared<AdsInfoProvider>(clock);
        auto config = std::make_shared<AdsConfig>();
        config->SpecificTimeCappings = c.own;
        AdCapping capping(history, config);
        EXPECT_FALSE(capping.IsCapped(c.asked)) << "an empty history caps nothing";
        history->RegisterAdWatch(c.recordedAt, c.result, c.format);
        // 29.9 has no exact binary form, so the product is rounded to the nearest tick; a plain
        // cast would cut it off and could land one tick short.
        clock->SetUtcNowTicks(clock->UtcNowTicks() + std::llround(c.secondsLater * Engine::kTicksPerSecond));
        EXPECT_EQ(capping.IsCapped(c.asked), c.capped);
    }
}

TEST(AdCapping, AClockSetBackStaysCappedUntilItPassesTheAdPlusTheCapping) {
    auto clock =
        std::make_shared<Engine::VirtualClock>(Engine::kUnixEpochTicks + 1'000'000 * Engine::kTicksPerSecond);
    auto history = std::make_shared<AdsInfoProvider>(clock);
    AdCapping capping(history, std::make_shared<AdsConfig>());
    const int64_t recorded = clock->UtcNowTicks();
    history->RegisterAdWatch("win_screen_continue", AdWatchResult::Watched, AdFormat::Interstitial);
    // The elapsed time is now -600 seconds, which must count as too recent.
    clock->SetUtcNowTicks(recorded - 600 * Engine::kTicksPerSecond);
    EXPECT_TRUE(capping.IsCapped("lose_screen"));
    clock->SetUtcNowTicks(recorded + 29 * Engine::kTicksPerSecond);
    EXPECT_TRUE(capping.IsCapped("lose_screen"));
    clock->SetUtcNowTicks(recorded + 30 * Engine::kTicksPerSecond);
    EXPECT_FALSE(capping.IsCapped("lose_screen"));
}

TEST(AdCapping, AGivenGlobalOverrideReplacesTheConfiguredGlobalCappingOnly) {
    auto clock = std::make_shared<Engine::VirtualClock>();
    auto history = std::make_shared<AdsInfoProvider>(clock);
    auto config = std::make_shared<AdsConfig>();
    config->SpecificTimeCappings = {{"lose_screen", 60.0f}};
    // The third argument takes the place of the global time. With no time elapsed,
    // win_screen_continue has no own entry and falls to the override of 0, which caps nothing,
    // while lose_screen still waits its configured 60 seconds.
    AdCapping capping(history, config, 0.0f);
    history->RegisterAdWatch("lose_screen", AdWatchResult::Watched, AdFormat::Interstitial);
    EXPECT_FALSE(capping.IsCapped("win_screen_continue"));
    EXPECT_TRUE(capping.IsCapped("lose_screen"));
}

}  // namespace
