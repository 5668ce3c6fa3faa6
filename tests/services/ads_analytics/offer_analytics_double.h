#pragma once
// The offer reports a screen test listens to: a test names what it records (Show for a shop item
// goes on as Show for its id, Click on an item as the plain click), the rest does nothing.
#include <memory>
#include <string>

#include "economy/shop/shop_item.h"
#include "services/ads_analytics/contracts/i_offer_analytics.h"
#include "services/ads_analytics/contracts/offer_analytics_context.h"

namespace OfferAnalyticsTesting {

class OfferAnalyticsDouble : public Bowfolk::IOfferAnalytics {
public:
    using Context = std::shared_ptr<const Bowfolk::OfferAnalyticsContext>;
    using Bowfolk::IOfferAnalytics::Click;
    using Bowfolk::IOfferAnalytics::Show;

    Context Show(Thornvale::Shop::ShopItem& item, std::string type, std::string placement, std::string reason,
                 std::string priority, bool isRestart, int32_t number, int32_t timeLeft) override {
        return Show(item.Id(), type, placement, reason, "", priority, isRestart, 0.0f, number, timeLeft);
    }
    void Click(Thornvale::Shop::ShopItem*, const Context& context) override { Click(context); }
    void Click(const Context&) override {}
    void Purchase(const Context&) override {}
    void PrepareNonIapPurchase(const Thornvale::Shop::ShopItem*, Context, const std::string&) override {}
    void DiscardPendingPurchase(const Thornvale::Shop::ShopItem*) override {}
    Context RefreshPrice(Thornvale::Shop::ShopItem*, const Context& context) override { return context; }
    int32_t ResolveOfferNumber(const std::string&, const std::string&, bool) override { return 1; }
};

}  // namespace OfferAnalyticsTesting
