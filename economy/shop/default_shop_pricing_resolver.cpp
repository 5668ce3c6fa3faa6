/*
 * Picks by list order, so of two available pricings the earlier one wins.
 */
#include "economy/shop/default_shop_pricing_resolver.h"

#include "economy/shop/shop_item.h"

namespace Thornvale::Shop {

std::optional<ResolvedPricing> DefaultShopPricingResolver::Resolve(ShopItem& item) const {
    // Passes on the list's own element, not a copy.
    for (Pricing& pricing : item.Pricings)
        if (pricing.Available()) return ResolvedPricing(&item, pricing.Currency, pricing.Price, &pricing);
    return std::nullopt;
}

}  // namespace Thornvale::Shop
