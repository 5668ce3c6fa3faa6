/*
 * Opens two showings of the same popup and checks the records they put on the bus: one "show" when
 * opened, then the first result given to the session.
 */
#include "services/ads_analytics/analytics/popup_analytics_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/signal_bus.h"
#include "framework/game/neighbour_signals.h"

namespace {

using namespace Bowfolk;

// Both sessions share an id and overlap, so each result must carry its own session's reason. The
// refused second Complete returns false and adds no record, which leaves four in all.
TEST(PopupAnalyticsTracker, EachShowingReportsShowThenItsFirstResultOnlyAsRecordsOnTheBus) {
    auto bus = std::make_shared<Engine::SignalBus>();
    bus->DeclareSignal<PopupAnalyticsEvent>();
    std::vector<std::string> heard;
    auto connection = bus->Subscribe<PopupAnalyticsEvent>([&](const PopupAnalyticsEvent& e) {
        heard.push_back(e.PopupId + "/" + e.ShowReason + "/" + e.Result + "/" + e.TabId);
    });
    PopupAnalyticsTracker tracker(bus);
    std::shared_ptr<PopupAnalyticsSession> first = tracker.Show("daily_reward", "launch", "main_menu");
    std::shared_ptr<PopupAnalyticsSession> second = tracker.Show("daily_reward", "tap", "main_menu");
    EXPECT_TRUE(first->Complete("get"));
    EXPECT_FALSE(first->Complete("close"));
    EXPECT_TRUE(second->Complete("close"));
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "daily_reward/launch/show/main_menu", "daily_reward/tap/show/main_menu",
                         "daily_reward/launch/get/main_menu", "daily_reward/tap/close/main_menu"}));
}

}  // namespace
