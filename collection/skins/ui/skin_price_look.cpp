/*
 * Turns a skin's price type, price and currency into the text, icon name and ads flag that the buy
 * buttons draw.
 */
#include "collection/skins/ui/skin_price_look.h"

#include <fmt/format.h>

#include "collection/contracts/skins/skins.h"
#include "economy/contracts/i_currency_balances.h"

namespace Bowfolk {

SkinPriceLook SkinPriceLook::Of(const Skins::ISkin& skin, const Thornvale::UI::ICurrencyBalances* balances) {
    SkinPriceLook look;
    if (skin.PriceType() == Skins::SkinPriceType::Ads) {
        look.ads = true;
        look.text = fmt::format("Ads {}/{}", skin.AdsWatchCount(), skin.Price());
        return look;
    }
    look.text = fmt::format("{} {}", skin.Currency(), skin.Price());
    // Without balances or a currency name the icon stays empty, which the callers draw as no icon.
    if (balances && !skin.Currency().empty()) look.currencyIcon = balances->LogoOf(skin.Currency());
    return look;
}

}  // namespace Bowfolk
