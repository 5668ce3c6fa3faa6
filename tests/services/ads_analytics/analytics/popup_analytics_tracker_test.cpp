#include "services/ads_analytics/analytics/popup_analytics_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/game/neighbour_signals.h"

namespace {

using namespace Bowfolk;

TEST(PopupAnalyticsTracker, AShowingReportsShowThenItsFirstResultOnly) {
    auto bus = std::make_shared<Engine::SignalBus>();
    bus->DeclareSignal<PopupAnalyticsEvent>();
    std::vector<std::string> heard;
    auto connection = bus->Subscribe<PopupAnalyticsEvent>([&](const PopupAnalyticsEvent& e) {
        heard.push_back(e.PopupId + "/" + e.ShowReason + "/" + e.Result + "/" + e.TabId);
    });
    Engine::LogCapture capture;
    PopupAnalyticsTracker tracker(bus, nullptr);
    std::shared_ptr<PopupAnalyticsSession> session = tracker.Show("daily_reward", "entry_chain", "main_menu");
    EXPECT_TRUE(session->Complete("claim"));
    EXPECT_FALSE(session->Complete("close"));
    EXPECT_EQ(heard, (std::vector<std::string>{"daily_reward/entry_chain/show/main_menu",
                                               "daily_reward/entry_chain/claim/main_menu"}));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Info,
                                 "[Analytics] popup [] popup_id=daily_reward, show_reason=entry_chain, "
                                 "result=claim, tab_id=main_menu"));
    EXPECT_FALSE(capture.ContainsFragment(Engine::LogLevel::Info, "result=close"));
}

}  // namespace
