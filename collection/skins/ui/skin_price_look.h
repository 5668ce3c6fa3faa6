#pragma once
#include <string>

namespace Thornvale::UI {
class ICurrencyBalances;
}

namespace Bowfolk::Skins {
class ISkin;
}

namespace Bowfolk {

// How a skin's price reads on a buy button: "Gold 300", or the ads watched of the ads needed
// ("Ads 1/3"), with the currency's icon for a currency price.
struct SkinPriceLook {
    std::string text;
    // Sprite name; empty for an ads price or an unknown currency.
    std::string currencyIcon;
    bool ads = false;

    static SkinPriceLook Of(const Skins::ISkin& skin, const Thornvale::UI::ICurrencyBalances* balances);
};

}  // namespace Bowfolk
