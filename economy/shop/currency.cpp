/*
 * Builds the price label from the pricing that the item gives at the time of the call.
 */
#include "economy/shop/currency.h"

#include "economy/shop/shop_item.h"
#include "engine/text/number_format.h"

namespace Thornvale::Shop {

std::string Currency::GetPriceTextFor(ShopItem& item) const {
    const auto pricing = item.CurrentPricing();
    if (!pricing) return Name;
    return Name + Engine::FormatInvariant(pricing->Price, "G");
}

}  // namespace Thornvale::Shop
