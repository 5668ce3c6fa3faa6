#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace Bowfolk {

// One showing of an offer as the offer analytics report it. Once made it never changes: every
// change is a new context, so the screen and the trackers share one safely. The game's
// transaction information carries it from the showing to the click and the purchase.
class OfferAnalyticsContext {
public:
    // The offer number is at least 1 and the seconds left at least -1 (-1: the offer has no timer).
    OfferAnalyticsContext(std::string offerId, std::string offerType, std::string placement,
                          std::string reason, std::string priority, bool isRestart, int32_t offerNumber,
                          int32_t timeLeft, float price, std::string currency)
        : OfferId(std::move(offerId)),
          OfferType(std::move(offerType)),
          Placement(std::move(placement)),
          Reason(std::move(reason)),
          Priority(std::move(priority)),
          IsRestart(isRestart),
          OfferNumber(std::max<int32_t>(1, offerNumber)),
          TimeLeft(std::max<int32_t>(-1, timeLeft)),
          Price(price),
          Currency(std::move(currency)) {}

    const std::string OfferId;
    // "standard", "sequential", "base", ...
    const std::string OfferType;
    // Where it is shown: "main_window", "shop_window", "gods_window", ...
    const std::string Placement;
    // Why it is shown: "icon_click", "end_level", "not_enough_currency", ...
    const std::string Reason;
    // Empty when the screen has none.
    const std::string Priority;
    // A recurring offer whose issues are counted.
    const bool IsRestart;
    const int32_t OfferNumber;
    const int32_t TimeLeft;
    // In the currency below; 0 for a free item.
    const float Price;
    // "hard", "ad", "free", "davizer" or the currency's own name.
    const std::string Currency;

    OfferAnalyticsContext WithPurchase(float price, std::string currency) const {
        return {OfferId,   OfferType,   Placement, Reason, Priority,
                IsRestart, OfferNumber, TimeLeft,  price,  std::move(currency)};
    }
    OfferAnalyticsContext WithTimeLeft(int32_t timeLeft) const {
        return {OfferId,   OfferType,   Placement, Reason, Priority,
                IsRestart, OfferNumber, timeLeft,  Price,  Currency};
    }
};

}  // namespace Bowfolk
