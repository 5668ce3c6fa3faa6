#pragma once
#include <typeindex>

#include "economy/shop/currency.h"
#include "economy/shop/resolved_pricing.h"
#include "economy/shop/resolved_purchase.h"

namespace Thornvale::Shop {

// The payer of one price currency: says whether the player can pay a price now and which
// currency asset it takes. The shop asks every bound buyer in binding order.
class IBuyer {
public:
    virtual ~IBuyer() = default;
    virtual bool IsInitialized() const = 0;
    // Takes the buyer's currency from the catalogue; called once at start-up.
    virtual void InitExternal() = 0;
    virtual bool CanBuy(const ResolvedPricing& pricing) = 0;
    // Whether this is the buyer's currency asset (two absent assets are the same).
    virtual bool AcceptCurrency(const Currency* currency) const = 0;
    // The same for the asset registered for a currency class.
    virtual bool AcceptCurrencyOfType(std::type_index currencyClass) const = 0;
    template <typename T>
    bool AcceptCurrency() const {
        return AcceptCurrencyOfType(typeid(T));
    }
};

// What the shop hands a purchase attempt to; every buyer derived from Buyer is one.
class IBuyerPurchaseDispatcher {
public:
    virtual ~IBuyerPurchaseDispatcher() = default;
    virtual void StartBuying(const std::shared_ptr<ResolvedPurchase>& purchase) = 0;
};

}  // namespace Thornvale::Shop
