/*
 * Turns popup and offer analytics records into event parameters with Build() and checks the keys,
 * their order and the kinds of their values. The popup result is compared as a whole, the offer
 * result key by key for three different priorities.
 */
#include "services/ads_analytics/analytics/analytics_event_parameters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/game/neighbour_signals.h"
#include "services/ads_analytics/contracts/offer_analytics_context.h"

namespace {

using Bowfolk::GameEventParameters;
using Thornvale::Analytics::AnalyticsEventParameters;

TEST(AnalyticsEventParameters, APopupRecordGivesItsFourTextsEvenWhenEmpty) {
    EXPECT_EQ(
        AnalyticsEventParameters::Build(Bowfolk::PopupAnalyticsEvent{"daily_reward", "launch", "show", ""}),
        (GameEventParameters{
            {"pop_up_id", "daily_reward"}, {"show_reason", "launch"}, {"result", "show"}, {"tab_id", ""}}));
}

TEST(AnalyticsEventParameters, AnOfferRecordGivesTenTypedKeysAndAPriorityOnlyWhenNotBlank) {
    // A priority made of spaces counts as blank, just like an empty one: both give 10 keys, while
    // "high" gives 11.
    const std::pair<const char*, size_t> priorities[] = {{"", 10}, {"  ", 10}, {"high", 11}};
    for (const auto& [priority, keys] : priorities) {
        SCOPED_TRACE(priority);
        auto context = std::make_shared<const Bowfolk::OfferAnalyticsContext>(
            "hero_sale", "standard", "main_window", "end_level", priority, true, 2, 3000, 4.99f, "hard");
        const GameEventParameters p =
            AnalyticsEventParameters::Build(Bowfolk::OfferAnalyticsEvent{context, "click"});
        ASSERT_EQ(p.size(), keys);
        // Iterating the result gives its key order, which is part of the check: "action" has to
        // come third.
        std::vector<std::string> order;
        for (const auto& [key, value] : p) order.push_back(key);
        EXPECT_EQ(order[2], "action");
        // The expected values are built from a bool, an int32_t and a float, the kinds these keys
        // should hold.
        EXPECT_EQ(*p.Find("is_restart"), Bowfolk::AnalyticsValue(true));
        EXPECT_EQ(*p.Find("offer_num"), Bowfolk::AnalyticsValue(int32_t{2}));
        EXPECT_EQ(*p.Find("time_left"), Bowfolk::AnalyticsValue(int32_t{3000}));
        EXPECT_EQ(*p.Find("price"), Bowfolk::AnalyticsValue(4.99f));
        // The optional key is appended at the end, so the positions of the other ten do not depend
        // on it.
        if (keys == 11) {
            EXPECT_EQ(order.back(), "priority");
        }
    }
}

}  // namespace
