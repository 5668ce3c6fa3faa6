#pragma once
// The game's three price currencies: gems, rewarded actions and free claims.
#include <cstdint>
#include <optional>
#include <string>

#include "economy/shop/currency.h"

namespace Bowfolk {

// The whole gems or views a price asks for (cut down, as 12.9 gems are 12); none for a price
// below 0, past what an int holds, or not a number, which no payment can stand for.
std::optional<int32_t> WholePrice(float price);

// Prices in gems, shown as the currency's name followed by the price.
class GemsCurrency final : public Thornvale::Shop::Currency {};

// Prices in rewarded actions (advertisements or Davizer); the price is the number of views.
class AdCurrency final : public Thornvale::Shop::Currency {
public:
    std::string GetPriceTextFor(Thornvale::Shop::ShopItem&) const override { return "Free"; }
};

// No price at all.
class FreeCurrency final : public Thornvale::Shop::Currency {
public:
    std::string GetPriceTextFor(Thornvale::Shop::ShopItem&) const override { return "Free"; }
};

}  // namespace Bowfolk
