/*
 * Handles purchases that cost nothing: an item that can be bought now gets its record opened and
 * succeeds within the same call, with no wallet involved.
 */
#pragma once
#include "economy/catalogue/game_buyer.h"
#include "economy/catalogue/price_currencies.h"

namespace Bowfolk {

// Completes every free purchase at once.
class FreeCurrencyBuyer final : public GameBuyer<FreeCurrency> {
public:
    bool CanBuy(const Thornvale::Shop::ResolvedPricing&) override { return true; }

protected:
    void Buy(const std::shared_ptr<Thornvale::Shop::ResolvedPurchase>& purchase,
             const std::shared_ptr<const BowfolkTransactionInfo>&) override {
        // A refusal is reported as a failure, so the attempt still ends.
        if (!Purchasable(*purchase)) {
            OnItemBoughtFailed(purchase);
            return;
        }
        if (Records) Records->Open(*purchase);
        OnItemBoughtSucceeded(purchase);
    }
};

}  // namespace Bowfolk
