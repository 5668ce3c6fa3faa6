#pragma once
#include <memory>

#include "economy/shop/currency.h"
#include "economy/shop/pricing.h"
#include "economy/shop/resolved_purchase.h"

namespace Thornvale::Shop {

class ShopItem;

// Fired by a buyer once the item has booked a completed purchase (offer analytics and the
// shop's item views listen).
struct ItemBoughtSucceeded {
    const ShopItem* Item = nullptr;
    std::shared_ptr<const ::Thornvale::Shop::Currency> Currency;
    std::shared_ptr<::Thornvale::Shop::Pricing> Pricing;
    std::shared_ptr<ResolvedPurchase> Purchase;
};

// Fired by a buyer once the item has reported a failed attempt.
struct ItemBoughtFailed {
    const ShopItem* Item = nullptr;
    std::shared_ptr<const ::Thornvale::Shop::Currency> Currency;
    std::shared_ptr<::Thornvale::Shop::Pricing> Pricing;
    std::shared_ptr<ResolvedPurchase> Purchase;
};

template <typename TSignal>
TSignal MakePurchaseSignal(const std::shared_ptr<ResolvedPurchase>& purchase) {
    return TSignal{purchase->Item(), purchase->Currency(), purchase->Pricing(), purchase};
}

}  // namespace Thornvale::Shop
