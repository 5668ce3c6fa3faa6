/*
 * Fixes the JSON text that holds the changing state of an item's pricings, in both directions. The
 * write test compares whole strings, so a change in key order, number format or date format fails
 * it. The read test sends pricings through Write and back, then feeds Read malformed text, which
 * must give no result and a message.
 */
#include "economy/shop/pricing_state_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/economy/shop/shop_test_support.h"

namespace {

using namespace Thornvale::Shop;
using ShopTesting::Price;

TEST(PricingStateText, WritesTheFirstRunTextByteForByte) {
    EXPECT_EQ(PricingStateText::Write({Price(100)}),
              "[{\"Price\":100.0,\"LimitedQuantity\":false,\"MaxStack\":0,\"MinutesToReload\":0.0,"
              "\"NextStackAvailableAt\":0.0,\"NextStackAvailableAtTimeSpan\":\"00:00:00\","
              "\"LastBoughtTime\":\"0001-01-01T00:00:00\",\"NextStackTime\":\"0001-01-01T00:00:00\","
              "\"CurrentStack\":0,\"Available\":true}]");
    Pricing reloading = Price(2.5f, true, 3, 60);
    reloading.SetCurrentStack(1);
    reloading.SetAvailable(false);
    reloading.LastBoughtTime = Engine::DateTime(2026, 3, 7, 9, 0, 0, 500, Engine::DateTimeKind::Utc);
    // The span and the seconds below describe the same wait: 1 day, 2 h, 3 min and 4.5 s are 86400
    // + 7200 + 180 + 4.5 = 93784.5.
    reloading.NextStackAvailableAtTimeSpan = Engine::TimeSpan(1, 2, 3, 4, 500);
    reloading.NextStackAvailableAt = 93784.5f;
    EXPECT_EQ(PricingStateText::Write({reloading}),
              "[{\"Price\":2.5,\"LimitedQuantity\":true,\"MaxStack\":3,\"MinutesToReload\":60.0,"
              "\"NextStackAvailableAt\":93784.5,\"NextStackAvailableAtTimeSpan\":\"1.02:03:04.5000000\","
              "\"LastBoughtTime\":\"2026-03-07T09:00:00.5Z\",\"NextStackTime\":\"0001-01-01T00:00:00\","
              "\"CurrentStack\":1,\"Available\":false}]");
}

TEST(PricingStateText, ReadsBackTheStateAndRefusesWhatIsNoListOfPricings) {
    Pricing p = Price(5, true, 3, 60);
    p.SetCurrentStack(2);
    p.LastBoughtTime = Engine::DateTime(2026, 3, 7, 9, 0, 0, Engine::DateTimeKind::Utc);
    std::string error;
    const auto states = PricingStateText::Read(PricingStateText::Write({p, Price(1)}), error);
    ASSERT_TRUE(states) << error;
    ASSERT_EQ(states->size(), 2u);
    EXPECT_EQ((*states)[0].CurrentStack, 2);
    EXPECT_EQ((*states)[0].LastBoughtTime, p.LastBoughtTime);
    EXPECT_EQ((*states)[0].LastBoughtTime.Kind(), Engine::DateTimeKind::Utc);
    EXPECT_EQ((*states)[1].NextStackTime, Engine::DateTime::MinValue);

    // 4294967296 is 2^32, one past the unsigned 32-bit range; cut to 32 bits it would pass as a
    // stack of 0. The last case shows that a number is not accepted as a boolean.
    for (const char* bad :
         {"", "{}", "[1]", "[{\"CurrentStack\":\"two\"}]", "[{\"LastBoughtTime\":\"yesterday\"}]",
          "[{\"CurrentStack\":4294967296}]", "[{\"Available\":1}]"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(PricingStateText::Read(bad, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
