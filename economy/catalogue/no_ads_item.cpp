#include "economy/catalogue/no_ads_item.h"

#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "persistence/game_saves/game_save_components.h"
#include "services/ads_analytics/contracts/i_ad_disabler.h"

namespace Bowfolk::Catalogue {

void TurnAdsOffForGood(const BowfolkItemServices& services) {
    if (!services.ads) throw ItemEffectFailed("no ads save for the no-ads purchase");
    if (!services.ads->NoAdsBought()) services.ads->SetNoAdsBought(true);
    if (services.adDisabler) services.adDisabler->SetDisabled("PermanentNoAds", AdDisableScope::Ads, true);
}

bool NoAdsItem::CanBePurchased() {
    const auto& ads = services().ads;
    return ads && !ads->NoAdsBought();
}

void NoAdsItem::GrantSaved() {
    const BowfolkItemServices& own = services();
    if (!own.economy) throw ItemEffectFailed("no economy save for '" + Id() + "'");
    TurnAdsOffForGood(own);
    own.economy->AddAbilityCount(Thornvale::Bowfolk::AbilityType::Bomb, bombsAmount);
}

void NoAdsItem::Grant() {
    GrantSaved();
    if (const auto& wallet = services().wallet)
        wallet->Add(Thornvale::Wallet::Money(Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gold>(),
                                             coinsAmount));
}

void NoAdsItem::GrantRecoveredGoods() {
    GrantSaved();
}

void NoAdsItem::Visit(Engine::FieldVisitor& v) {
    BowfolkItem::Visit(v);
    v.Field("bombsAmount", bombsAmount);
    v.Field("coinsAmount", coinsAmount);
}

}  // namespace Bowfolk::Catalogue
