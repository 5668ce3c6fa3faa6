/*
 * Pays ad impressions through a test advertiser into the revenue router and reads back what
 * reached the AppsFlyer recorder and the log. The router is built from the advertiser and the
 * recorder, and Initialize() comes before the first payment in each test. Dispose() ends the
 * listening. Calls are compared as whole text lines, so the order of the fields counts as well as
 * their values.
 */
#include "services/ads_analytics/analytics/ad_revenue_analytics.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "tests/services/ads_analytics/analytics/appsflyer_recorder.h"
#include "tests/services/ads_analytics/analytics/revenue_advertiser.h"

namespace {

using AdRevenueTesting::AppsFlyerRecorder;
using AdRevenueTesting::Impression;
using AdRevenueTesting::RevenueAdvertiser;
using Bowfolk::AdFormat;

// One payment and its outcome: an empty `calls` means the impression is dropped, and `warnings`
// counts the warning lines it causes.
struct RevenueCase {
    const char* name;
    Bowfolk::AdRevenueInfo info;
    std::vector<std::string> calls;
    size_t warnings;
};

TEST(AdRevenueAnalytics, EachPaidImpressionIsAnAppsFlyerRecordMediatedByMaxAndServedByItsNetwork) {
    // The rows walk through the fallbacks. An empty network or placement becomes "unknown", "eur"
    // is raised to EUR, and "US$" is replaced by USD with one warning. An amount of 0 is still
    // sent, while -0.01 and infinity send nothing and warn once each.
    const RevenueCase cases[] = {
        {"a rewarded impression",
         Impression(0.012),
         {"logAdRevenue TestNetwork ApplovinMax USD 0.012 country=US ad_unit=unit-1 ad_type=Rewarded "
          "placement=daily_reward"},
         0},
        {"zero is reported",
         Impression(0.0, "N", "USD", "p", AdFormat::Interstitial),
         {"logAdRevenue N ApplovinMax USD 0 country=US ad_unit=unit-1 ad_type=Interstitial placement=p"},
         0},
        {"a banner in euros",
         Impression(0.5, "N", "eur", "p", AdFormat::Banner),
         {"logAdRevenue N ApplovinMax EUR 0.5 country=US ad_unit=unit-1 ad_type=Banner placement=p"},
         0},
        {"no network and no placement",
         Impression(0.5, "", "USD", ""),
         {"logAdRevenue unknown ApplovinMax USD 0.5 country=US ad_unit=unit-1 ad_type=Rewarded "
          "placement=unknown"},
         0},
        {"a currency that is no code",
         Impression(0.5, "N", "US$", "p"),
         {"logAdRevenue N ApplovinMax USD 0.5 country=US ad_unit=unit-1 ad_type=Rewarded placement=p"},
         1},
        {"below zero", Impression(-0.01), {}, 1},
        {"no amount", Impression(std::numeric_limits<double>::infinity()), {}, 1},
    };
    for (const RevenueCase& c : cases) {
        SCOPED_TRACE(c.name);
        // New objects for each row, so the calls of one case cannot appear in the next.
        auto advertiser = std::make_shared<RevenueAdvertiser>();
        auto appsFlyer = std::make_shared<AppsFlyerRecorder>();
        Bowfolk::AppsFlyerAdRevenue::AdRevenueAnalytics router(advertiser, appsFlyer);
        router.Initialize();
        // The capture starts after Initialize(), so the count covers the payment alone.
        Engine::LogCapture log;
        advertiser->Pay(c.info);
        EXPECT_EQ(appsFlyer->calls, c.calls);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warnings);
    }
}

TEST(AdRevenueAnalytics, TheLogLineListsTheFourParametersInOrder) {
    auto advertiser = std::make_shared<RevenueAdvertiser>();
    Bowfolk::AppsFlyerAdRevenue::AdRevenueAnalytics router(advertiser, std::make_shared<AppsFlyerRecorder>());
    router.Initialize();
    Engine::LogCapture log;
    advertiser->Pay(Impression(0.0123, "N", "USD", "skins_screen"));
    // The full text is compared, which pins the colour tags, the quoting and the parameter order:
    // country, ad_unit, ad_type, placement.
    EXPECT_EQ(log.Lines(Engine::LogLevel::Info),
              std::vector<std::string>{
                  "AppsflyerAdRevenue event: <color=green>AdRevenueReceived: Source N ApplovinMax "
                  "Value 0.0123 Currency USD ('country' = 'US','ad_unit' = 'unit-1','ad_type' = "
                  "'Rewarded','placement' = 'skins_screen')</color>"});
}

TEST(AdRevenueAnalytics, DisposedItHearsNoMoreRevenue) {
    auto advertiser = std::make_shared<RevenueAdvertiser>();
    auto appsFlyer = std::make_shared<AppsFlyerRecorder>();
    Bowfolk::AppsFlyerAdRevenue::AdRevenueAnalytics router(advertiser, appsFlyer);
    router.Initialize();
    router.Dispose();
    // The router is still alive at this payment, so the silence is due to Dispose() and not to its
    // destructor.
    advertiser->Pay(Impression(0.5));
    EXPECT_TRUE(appsFlyer->calls.empty());
}

}  // namespace
