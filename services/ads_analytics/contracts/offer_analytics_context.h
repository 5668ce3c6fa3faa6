#pragma once
#include <cstdint>
#include <string>

namespace Bowfolk {

// One showing of an offer as the offer analytics report it; the game's transaction information
// carries it from the showing to the click and the purchase.
class OfferAnalyticsContext {
public:
    std::string OfferId;
    std::string OfferType;
    std::string Placement;
    std::string Reason;
    float Price = 0.0f;
    std::string Currency;
    int32_t Priority = 0;
    bool IsRestart = false;
    int32_t OfferNumber = 1;
    // Seconds the offer has left; negative for none.
    float TimeLeft = -1.0f;

    // A copy with the price and currency of the purchase.
    OfferAnalyticsContext WithPurchase(float price, std::string currency) const {
        OfferAnalyticsContext copy = *this;
        copy.Price = price;
        copy.Currency = std::move(currency);
        return copy;
    }
};

}  // namespace Bowfolk
