#pragma once
#include <optional>

#include "economy/shop/resolved_pricing.h"

namespace Thornvale::Shop {

class ShopItem;

// Chooses the price of an item that applies now (offers and tests put their own in).
class IShopPricingResolver {
public:
    virtual ~IShopPricingResolver() = default;
    virtual std::optional<ResolvedPricing> Resolve(ShopItem& item) const = 0;
};

}  // namespace Thornvale::Shop
