#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "services/ads_analytics/contracts/offer_analytics_context.h"

namespace Thornvale::Shop {
class ShopItem;
}

namespace Bowfolk {

// Where offers report their showings, clicks and purchases; screens below the analytics layer
// reach the offer tracker through this. Each report is an OfferAnalyticsEvent on the signal bus.
class IOfferAnalytics {
public:
    virtual ~IOfferAnalytics() = default;
    // A shop item's offer: its id, and the price and currency of its current pricing.
    virtual std::shared_ptr<const OfferAnalyticsContext> Show(Thornvale::Shop::ShopItem& item,
                                                              std::string offerType, std::string placement,
                                                              std::string reason, std::string priority,
                                                              bool isRestart, int32_t offerNumber,
                                                              int32_t timeLeft) = 0;
    // An offer that is no shop item (free gold, free god tokens, god cards).
    virtual std::shared_ptr<const OfferAnalyticsContext> Show(std::string offerId, std::string offerType,
                                                              std::string placement, std::string reason,
                                                              std::string currency, std::string priority,
                                                              bool isRestart, float price,
                                                              int32_t offerNumber, int32_t timeLeft) = 0;
    // Reports the click and, unless the item is priced in advertisements, waits for the shop's
    // item-bought signal to report the purchase.
    virtual void Click(Thornvale::Shop::ShopItem* item,
                       const std::shared_ptr<const OfferAnalyticsContext>& context) = 0;
    virtual void Click(const std::shared_ptr<const OfferAnalyticsContext>& context) = 0;
    virtual void Purchase(const std::shared_ptr<const OfferAnalyticsContext>& context) = 0;
    // The purchase of the item will be reported with that currency ("ad", "davizer") when bought.
    virtual void PrepareNonIapPurchase(const Thornvale::Shop::ShopItem* item,
                                       std::shared_ptr<const OfferAnalyticsContext> context,
                                       const std::string& actualCurrency) = 0;
    virtual void DiscardPendingPurchase(const Thornvale::Shop::ShopItem* item) = 0;
    // The context with the price and currency of the item's current pricing; none without them.
    virtual std::shared_ptr<const OfferAnalyticsContext> RefreshPrice(
        Thornvale::Shop::ShopItem* item, const std::shared_ptr<const OfferAnalyticsContext>& context) = 0;
    // The issue number of a recurring offer: a new issuance id is a new issue; 1 when not recurring.
    virtual int32_t ResolveOfferNumber(const std::string& offerId, const std::string& issuanceId,
                                       bool isRestart) = 0;
};

}  // namespace Bowfolk
