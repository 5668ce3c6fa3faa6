/*
 * Checks the ad history on a virtual clock: it holds the newest 30 ads, newest first, and answers
 * how long ago the last one was, overall, by placement or by format.
 */
#include "services/ads_analytics/ads/ads_info_provider.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/clock.h"

namespace {

using namespace Bowfolk;

TEST(AdsInfoProvider, KeepsTheNewest30AndAnswersTheLastTimeByPlacementAndFormat) {
    auto clock = std::make_shared<Engine::VirtualClock>();
    AdsInfoProvider history(clock);
    EXPECT_EQ(history.LastAdWatchTime(), IAdsInfoProvider::kNever);
    EXPECT_GT(history.TimeSinceLastAdWatched(), 1e9) << "nothing recorded caps nothing";
    for (int i = 0; i < 31; ++i) {
        history.RegisterAdWatch("p" + std::to_string(i), AdWatchResult::Watched,
                                i % 2 == 0 ? AdFormat::Rewarded : AdFormat::Interstitial);
        clock->Advance(1.0);
    }
    ASSERT_EQ(history.AdInfos().size(), AdsInfoProvider::MaxStoredAmount);
    EXPECT_EQ(history.AdInfos().front().Placement, "p30");
    EXPECT_EQ(history.AdInfos().back().Placement, "p1") << "the oldest is gone";
    EXPECT_EQ(history.LastAdWatchTime("p0"), IAdsInfoProvider::kNever);
    // The loop records p0 to p30 at seconds 0 to 30 and leaves the clock at 31. So p28 is 3
    // seconds old, p29, the last interstitial, 2, and p30, the last rewarded, 1.
    EXPECT_DOUBLE_EQ(history.TimeSinceLastAdWatched("p28"), 3.0);
    EXPECT_DOUBLE_EQ(history.TimeSinceLastAdWatched(AdFormat::Interstitial), 2.0);
    EXPECT_DOUBLE_EQ(history.TimeSinceLastAdWatched(AdFormat::Rewarded), 1.0);
    EXPECT_EQ(history.LastAdWatchTime(AdFormat::Banner), IAdsInfoProvider::kNever);
}

}  // namespace
