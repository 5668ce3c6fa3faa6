#pragma once
#include <any>
#include <memory>
#include <utility>

#include "economy/shop/pricing.h"

namespace Thornvale::Shop {

class ShopItem;

// The price that applies to an item now, as a resolver chose it: currency and price, the item's
// pricing it came from (if any) and whatever the resolver attached.
class ResolvedPricing {
public:
    ResolvedPricing(const ShopItem* item, std::shared_ptr<const Shop::Currency> currency, float price,
                    Pricing* originalPricing, std::any context = {})
        : item_(item),
          currency_(std::move(currency)),
          price_(price),
          originalPricing_(originalPricing),
          context_(std::move(context)) {}

    const ShopItem* Item() const { return item_; }
    const std::shared_ptr<const Shop::Currency>& Currency() const { return currency_; }
    float Price() const { return price_; }
    // The item's own pricing, or null; it lives as long as the item.
    Pricing* OriginalPricing() const { return originalPricing_; }
    const std::any& Context() const { return context_; }

    // A new pricing of this currency and price, available, everything else at its defaults.
    std::shared_ptr<Pricing> CreatePricingSnapshot() const {
        auto snapshot = std::make_shared<Pricing>();
        snapshot->Currency = currency_;
        snapshot->Price = price_;
        return snapshot;
    }

private:
    const ShopItem* item_;
    std::shared_ptr<const Shop::Currency> currency_;
    float price_;
    Pricing* originalPricing_;
    std::any context_;
};

}  // namespace Thornvale::Shop
