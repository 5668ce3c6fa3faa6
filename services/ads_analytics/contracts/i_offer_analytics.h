#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "services/ads_analytics/contracts/offer_analytics_context.h"

namespace Bowfolk {

// Where offers report their showings, clicks and purchases; screens below the analytics layer
// reach the offer tracker through this.
class IOfferAnalytics {
public:
    virtual ~IOfferAnalytics() = default;
    virtual std::shared_ptr<const OfferAnalyticsContext> Show(std::string offerId, std::string offerType,
                                                              std::string placement, std::string reason,
                                                              float price, std::string currency,
                                                              int32_t priority, bool isRestart,
                                                              int32_t offerNumber, float timeLeft) = 0;
    virtual void Click(const std::shared_ptr<const OfferAnalyticsContext>& context) = 0;
    virtual void Purchase(const std::shared_ptr<const OfferAnalyticsContext>& context) = 0;
};

}  // namespace Bowfolk
