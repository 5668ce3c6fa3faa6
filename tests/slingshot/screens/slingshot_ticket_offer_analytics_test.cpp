// A ticket pack's offer reports: one show per showing (a restart numbered by the pack's purchases
// when its price is limited), a click per press with the price brought up to date, and nothing
// once the popup has started closing.
#include "slingshot/screens/slingshot_ticket_offer_analytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/catalogue/price_currencies.h"
#include "economy/catalogue/slingshot_tickets_item.h"
#include "economy/shop/pricing.h"
#include "services/ads_analytics/contracts/i_offer_analytics.h"

namespace {

using Bowfolk::OfferAnalyticsContext;

// Writes down every report as text.
class Reports final : public Bowfolk::IOfferAnalytics {
public:
    // Reports are kept in arrival order and compared as one whole list at the end, so an extra
    // report, a missing one or two swapped ones each fail the test.
    std::vector<std::string> lines;

    // The priority is written inside brackets so that an empty one still shows as "[]". The
    // returned context is built from the same arguments, and its placement turns up again in the
    // click line, which is how the test sees that the show's context reached the click.
    std::shared_ptr<const OfferAnalyticsContext> Show(Thornvale::Shop::ShopItem& item, std::string offerType,
                                                      std::string placement, std::string reason, std::string priority,
                                                      bool isRestart, int32_t offerNumber, int32_t timeLeft) override {
        lines.push_back("show " + item.Id() + " " + offerType + " " + placement + " " + reason + " [" + priority + "] " +
                        (isRestart ? "restart " : "") + std::to_string(offerNumber) + " " + std::to_string(timeLeft));
        return std::make_shared<OfferAnalyticsContext>(item.Id(), offerType, placement, reason, priority, isRestart,
                                                       offerNumber, timeLeft, 0.0f, "");
    }
    // This overload writes nothing and hands back null, so a show reported through it would leave
    // the expected "show" line out of the list.
    std::shared_ptr<const OfferAnalyticsContext> Show(std::string, std::string, std::string, std::string, std::string,
                                                      std::string, bool, float, int32_t, int32_t) override {
        return nullptr;
    }
    // A click without a context is written as "no context" instead of reading through a null
    // pointer, so that mistake appears as a readable difference in the list.
    void Click(Thornvale::Shop::ShopItem* item, const std::shared_ptr<const OfferAnalyticsContext>& context) override {
        lines.push_back("click " + item->Id() + (context ? " " + context->Placement : " no context"));
    }
    void Click(const std::shared_ptr<const OfferAnalyticsContext>&) override {}
    void Purchase(const std::shared_ptr<const OfferAnalyticsContext>&) override {}
    void PrepareNonIapPurchase(const Thornvale::Shop::ShopItem*, std::shared_ptr<const OfferAnalyticsContext>,
                               const std::string&) override {}
    void DiscardPendingPurchase(const Thornvale::Shop::ShopItem*) override {}
    // The context goes back unchanged; only the "price" line matters, because its place before
    // "click" shows that the price is brought up to date first.
    std::shared_ptr<const OfferAnalyticsContext> RefreshPrice(
        Thornvale::Shop::ShopItem*, const std::shared_ptr<const OfferAnalyticsContext>& context) override {
        lines.push_back("price");
        return context;
    }
    // The fixed 4 differs from the 1 that an unlimited pack reports, so "restart 4" in a show line
    // can only have come through this call.
    int32_t ResolveOfferNumber(const std::string& offerId, const std::string& issuanceId, bool isRestart) override {
        lines.push_back("number " + offerId + " " + issuanceId + (isRestart ? " restart" : ""));
        return 4;
    }
};

// Builds a pack with a single price of 1. A limited price gets a stack of 3 and an unlimited one a
// stack of 0, so the flag and the stack size always agree.
std::shared_ptr<Bowfolk::SlingshotTicketsItem> Pack(const char* id, std::shared_ptr<Thornvale::Shop::Currency> currency,
                                                    bool limited) {
    auto item = std::make_shared<Bowfolk::SlingshotTicketsItem>();
    item->SetId(id);
    Thornvale::Shop::Pricing pricing;
    pricing.Currency = std::move(currency);
    pricing.Price = 1.0f;
    pricing.LimitedQuantity = limited;
    pricing.MaxStack = limited ? 3 : 0;
    item->Pricings.push_back(std::move(pricing));
    return item;
}

TEST(SlingshotTicketOfferAnalytics, ReportsOneShowPerShowingAClickPerPressAndNothingOnceEnded) {
    struct Case {
        const char* what;
        bool limited;
        std::vector<std::string> lines;
    };
    // The last two numbers of a show line are the offer number and the time left. The gems pack
    // reports "1 -1" and asks for no number. The limited pack first asks for one with issuance
    // "0", then reports "restart 4 -1". In both cases the price line stands between the show and
    // the click.
    for (const Case& c :
         {Case{"a gems pack", false,
               {"show slingshot_tickets_gems standard tickets_offer_shop icon_click [] 1 -1", "price",
                "click slingshot_tickets_gems tickets_offer_shop"}},
          Case{"an ad pack with a limited price: a restart", true,
               {"number slingshot_tickets_gems 0 restart",
                "show slingshot_tickets_gems standard tickets_offer_shop icon_click [] restart 4 -1", "price",
                "click slingshot_tickets_gems tickets_offer_shop"}}}) {
        SCOPED_TRACE(c.what);
        auto reports = std::make_shared<Reports>();
        // One branch has to name the base pointer type, since shared pointers to two different
        // currencies have no common type for the conditional operator.
        std::shared_ptr<Thornvale::Shop::Currency> currency =
            c.limited ? std::shared_ptr<Thornvale::Shop::Currency>(std::make_shared<Bowfolk::AdCurrency>())
                      : std::make_shared<Bowfolk::GemsCurrency>();
        SlingshotGame::SlingshotTicketOfferAnalytics analytics(
            reports, Pack("slingshot_tickets_gems", currency, c.limited), "tickets_offer_shop", "icon_click");
        // The hidden refresh comes first, while nothing has been shown yet, so the empty list
        // proves that hiding alone reports nothing.
        analytics.Refresh(false);
        EXPECT_TRUE(reports->lines.empty()) << "a hidden pack is not shown";
        // The second refresh finds the pack still shown and must add no line; the expected list
        // has one show for the two calls.
        analytics.Refresh(true);
        analytics.Refresh(true);
        EXPECT_NE(analytics.Click(), nullptr);
        // After the end, a press gives back null and another visible refresh is ignored. Both
        // calls are made before the lists are compared, so a late report would appear there as an
        // extra line.
        analytics.End();
        EXPECT_EQ(analytics.Click(), nullptr);
        analytics.Refresh(true);
        EXPECT_EQ(reports->lines, c.lines);
    }
}

}  // namespace
