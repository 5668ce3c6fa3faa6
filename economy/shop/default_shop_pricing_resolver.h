#pragma once
#include <optional>

#include "economy/shop/i_shop_pricing_resolver.h"

namespace Thornvale::Shop {

// The first available pricing of the item, as it is; nothing when none is available.
class DefaultShopPricingResolver final : public IShopPricingResolver {
public:
    std::optional<ResolvedPricing> Resolve(ShopItem& item) const override;
};

}  // namespace Thornvale::Shop
