/*
 * Follows shop offers from being shown to being bought, through the reports the tracker fires on
 * the signal bus. The fixture declares the signals, starts the tracker and turns each report into
 * one line of text; its helpers set the pack's price and play the shop's bought and not-bought
 * signals. A purchase is reported when a pending click, or the buyer's record for an advertisement
 * price, meets a bought signal. Further tests cover price refreshes, the numbering of recurring
 * offers kept in prefs, and the limits of the offer context.
 */
#include "services/ads_analytics/analytics/offer_analytics_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/catalogue/price_currencies.h"
#include "economy/shop/currency.h"
#include "economy/shop/pricing.h"
#include "economy/shop/shop_item.h"
#include "economy/shop/shop_signals.h"
#include "engine/di/signal_bus.h"
#include "engine/io/prefs.h"
#include "framework/game/neighbour_signals.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using namespace Bowfolk;

// A shop item with empty purchase hooks; the tests fire the shop's signals themselves through
// Bought and NotBought.
class Pack final : public Thornvale::Shop::ShopItem {
protected:
    void BoughtSucceeded() override {}
    void BoughtFailed() override {}
};

class OfferAnalyticsTrackerTest : public ::testing::Test {
protected:
    OfferAnalyticsTrackerTest() {
        // The signals are declared before the tracker starts and before the fixture subscribes to
        // them.
        bus->DeclareSignal<OfferAnalyticsEvent>();
        bus->DeclareSignal<Thornvale::Shop::ItemBoughtSucceeded>();
        bus->DeclareSignal<Thornvale::Shop::ItemBoughtFailed>();
        tracker = std::make_unique<OfferAnalyticsTracker>(bus, prefs);
        tracker->Initialize();
        heard = bus->Subscribe<OfferAnalyticsEvent>([this](const OfferAnalyticsEvent& e) {
            // std::to_string writes a float with six decimals, so a price of 250 reads
            // "250.000000" in the expected lines.
            reports.push_back(e.Action + " " + e.Context->OfferId + " " + std::to_string(e.Context->Price) +
                              " " + e.Context->Currency);
        });
        gems->Name = "Gem";
        pack.SetId("gems_pack");
    }
    // The pack priced in `currency` from now on.
    void PriceIn(std::shared_ptr<const Thornvale::Shop::Currency> currency, float price) {
        // Cleared first, so the pack has a single pricing however often a test changes it.
        pack.Pricings.clear();
        Thornvale::Shop::Pricing pricing;
        pricing.Currency = std::move(currency);
        pricing.Price = price;
        pack.Pricings.push_back(pricing);
    }
    void Bought(std::shared_ptr<const Thornvale::Shop::Currency> currency) {
        Thornvale::Shop::ItemBoughtSucceeded signal;
        // The signal carries the address of the fixture's pack, the same item the tests pass to
        // Click, so the tracker can match the two.
        signal.Item = &pack;
        signal.Currency = std::move(currency);
        bus->Fire(signal);
    }
    void NotBought() {
        Thornvale::Shop::ItemBoughtFailed signal;
        signal.Item = &pack;
        bus->Fire(signal);
    }

    // Must come before prefs, whose file path is built from it; it is also destroyed after them.
    Engine::Testing::TempDirectory dir;
    std::shared_ptr<Engine::Prefs> prefs = std::make_shared<Engine::Prefs>(dir / "prefs.json");
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::unique_ptr<OfferAnalyticsTracker> tracker;
    Engine::Connection heard;
    std::vector<std::string> reports;
    Pack pack;
    std::shared_ptr<GemsCurrency> gems = std::make_shared<GemsCurrency>();
    std::shared_ptr<AdCurrency> ads = std::make_shared<AdCurrency>();
    std::shared_ptr<FreeCurrency> free = std::make_shared<FreeCurrency>();
};

TEST_F(OfferAnalyticsTrackerTest, AClickedGemsItemIsReportedBoughtOnceInHardCurrencyAtTheShownPrice) {
    PriceIn(gems, 250.0f);
    auto context = tracker->Show(pack, "standard", "shop_window", "icon_click", "", false, 1, -1);
    tracker->Click(&pack, context);
    Bought(gems);
    Bought(gems);  // nothing is pending any more
    EXPECT_EQ(reports,
              (std::vector<std::string>{"show gems_pack 250.000000 hard", "click gems_pack 250.000000 hard",
                                        "purchase gems_pack 250.000000 hard"}));
}

// What a click and the advertisement buyer's record leave for the item-bought signal.
struct PendingCase {
    const char* name;
    bool priceInAds;
    // Three situations differ here: null skips PrepareNonIapPurchase altogether, a blank string
    // makes a record that names no currency, and any other text replaces the currency of the
    // bought signal in the report.
    const char* recorded;  // the buyer's actual currency; null: no record
    bool failedFirst;      // an item-not-bought signal comes before the bought one
    const char* purchase;  // the purchase report, or empty
};

TEST_F(OfferAnalyticsTrackerTest, PendingPurchasesFollowTheClickTheBuyersRecordAndTheShopsSignals) {
    const PendingCase cases[] = {
        {"an advertisement-priced click waits for the buyer", true, nullptr, false, ""},
        {"the buyer's record names the advertisement", true, "ad", false, "purchase gems_pack 1.000000 ad"},
        {"a skip token paid", true, "davizer", false, "purchase gems_pack 1.000000 davizer"},
        {"a blank actual currency leaves the bought one", true, " ", false,
         "purchase gems_pack 1.000000 hard"},
        {"not bought drops it", false, nullptr, true, ""},
    };
    // The cases share one tracker, so each must end with nothing pending or it would leak into the
    // next.
    for (const PendingCase& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        // The cast gives both branches of the conditional a common type; the two pointers are of
        // unrelated shared_ptr types otherwise.
        PriceIn(c.priceInAds ? std::shared_ptr<const Thornvale::Shop::Currency>(ads) : gems, 1.0f);
        auto context = tracker->Show(pack, "standard", "main_window", "icon_click", "", false, 1, -1);
        tracker->Click(&pack, context);
        if (c.recorded) tracker->PrepareNonIapPurchase(&pack, context, c.recorded);
        if (c.failedFirst) NotBought();
        // The signal names gems even when the pack is priced in advertisements. That is why the
        // blank record ends up as "hard", while "ad" and "davizer" come from the record.
        Bought(gems);
        // The show and the click make two reports, and a purchase is the third.
        ASSERT_EQ(reports.size(), std::string(c.purchase).empty() ? 2u : 3u);
        if (reports.size() == 3u) {
            EXPECT_EQ(reports[2], c.purchase);
        }
        EXPECT_EQ(tracker->pendingCount(), 0u) << "a bought or failed item leaves nothing pending";
    }
}

// The pack is priced at 30 in the free currency, yet the refreshed context says 0 and "free". The
// result is a new context, and a null item gives null.
TEST_F(OfferAnalyticsTrackerTest, ARefreshedPriceInTheFreeCurrencyIsZeroFree) {
    PriceIn(free, 30.0f);
    auto context =
        tracker->Show("free_gold", "standard", "main_window", "icon_click", "hard", "", false, 5.0f, 1, -1);
    auto refreshed = tracker->RefreshPrice(&pack, context);
    ASSERT_NE(refreshed, nullptr);
    EXPECT_EQ(refreshed->Price, 0.0f);
    EXPECT_EQ(refreshed->Currency, "free");
    EXPECT_EQ(context->Price, 5.0f) << "the shown context stays as it was";
    EXPECT_EQ(tracker->RefreshPrice(nullptr, context), nullptr);
}

// The number goes up when the issuance differs from the stored one and stays when it is the same:
// T1 three times gives 1, then T2 gives 2 and T3 gives 3.
TEST_F(OfferAnalyticsTrackerTest, ARecurringOffersIssueGrowsWithEachNewIssuanceAndSurvivesARestart) {
    // (issuance, expected number), in order, for one recurring offer.
    const std::pair<const char*, int> issues[] = {{"T1", 1}, {"T1", 1}, {"T1", 1},
                                                  {"T2", 2}, {"T2", 2}, {"T3", 3}};
    for (const auto& [issuance, number] : issues)
        EXPECT_EQ(tracker->ResolveOfferNumber("hero_sale", issuance, true), number) << issuance;
    EXPECT_EQ(prefs->GetInt("Analytics.Offer.hero_sale.Number"), 3);
    EXPECT_EQ(prefs->GetString("Analytics.Offer.hero_sale.Issuance"), "T3");
    // The next run reads what this one saved.
    auto reread = std::make_shared<Engine::Prefs>(dir / "prefs.json");
    // The first prefs object is still alive here, so the values must have reached the file without
    // waiting for its destruction. Numbering also works on a tracker that has not been
    // initialized.
    OfferAnalyticsTracker next(bus, reread);
    EXPECT_EQ(next.ResolveOfferNumber("hero_sale", "T3", true), 3);
    EXPECT_EQ(next.ResolveOfferNumber("hero_sale", "T4", true), 4);
}

TEST_F(OfferAnalyticsTrackerTest, ANonRecurringOfferIsAlwaysTheFirstAndAStoredZeroReadsAsOne) {
    EXPECT_EQ(tracker->ResolveOfferNumber("starter", "T1", false), 1);
    EXPECT_EQ(tracker->ResolveOfferNumber("starter", "T2", false), 1);
    // A non-recurring offer leaves no trace in prefs, so its number cannot grow later.
    EXPECT_FALSE(prefs->HasKey("Analytics.Offer.starter.Number"));
    prefs->SetInt("Analytics.Offer.odd.Number", 0);
    prefs->SetString("Analytics.Offer.odd.Issuance", "A");
    // The stored 0 is raised to 1 before it is used: the same issuance gives 1, and a new one
    // gives 1 + 1 = 2 rather than 1.
    EXPECT_EQ(tracker->ResolveOfferNumber("odd", "A", true), 1);
    EXPECT_EQ(tracker->ResolveOfferNumber("odd", "B", true), 2);
}

TEST(OfferAnalyticsContext, TheNumberIsAtLeastOneAndTheTimeLeftAtLeastMinusOne) {
    // The offer number 0 passed here comes out as 1. The With methods return changed copies and
    // keep the other values, so the time left of 3600 is still there after WithPurchase.
    const OfferAnalyticsContext made("o", "standard", "main_window", "icon_click", "", true, 0, 3600, 2.0f,
                                     "hard");
    EXPECT_EQ(made.OfferNumber, 1);
    EXPECT_EQ(made.TimeLeft, 3600);
    const OfferAnalyticsContext later = made.WithTimeLeft(-5);
    EXPECT_EQ(later.TimeLeft, -1);
    EXPECT_EQ(later.Price, 2.0f);
    const OfferAnalyticsContext bought = made.WithPurchase(1.0f, "davizer");
    EXPECT_EQ(bought.Currency, "davizer");
    EXPECT_EQ(bought.TimeLeft, 3600);
}

TEST(OfferAnalyticsTracker, ATimedOffersIssuanceIsItsEndTimesBinaryFormInDecimal) {
    // The tick count is below 2^62, so the OR with bit 62 works as an addition:
    // 4611686018427387904 + 638000000000000000 gives "5249686018427387904".
    const Engine::DateTime end(638'000'000'000'000'000, Engine::DateTimeKind::Utc);
    EXPECT_EQ(OfferAnalyticsTracker::TimedIssuanceId(end, Engine::TimeZone::Utc()),
              std::to_string(static_cast<int64_t>(0x4000'0000'0000'0000ULL | 638'000'000'000'000'000ULL)));
}

}  // namespace
