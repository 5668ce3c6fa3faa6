#include "economy/catalogue/no_ads_item.h"

#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "persistence/game_saves/game_save_components.h"
#include "services/ads_analytics/contracts/i_ad_disabler.h"

namespace Bowfolk {

void TurnAdsOffForGood(const BowfolkItemServices& services) {
    if (!services.ads) throw ItemEffectFailed("no ads save for the no-ads purchase");
    if (!services.ads->NoAdsBought()) services.ads->SetNoAdsBought(true);
    if (services.adDisabler) services.adDisabler->SetDisabled("PermanentNoAds", AdDisableScope::Ads, true);
}

bool NoAdsItem::CanBePurchased() {
    const auto& ads = services().ads;
    return ads && !ads->NoAdsBought();
}

bool NoAdsItem::CoinsPaid() const {
    if (Preferences && Preferences->HasKey(CoinsPaidKey())) return true;
    // An older build wrote no mark; it wrote the gold in the same preferences write as the bought
    // count, so a counted purchase has its gold.
    return BoughtCount() > 0;
}

void NoAdsItem::PayCoins() {
    // The mark first and the gold right after it, with no write in between: whichever write of the
    // preferences comes next takes both, and the record written before them, to disk.
    if (Preferences) Preferences->SetInt(CoinsPaidKey(), 1);
    services().wallet->Add(Thornvale::Wallet::Money(
        Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gold>(), coinsAmount));
}

void NoAdsItem::GrantSaved() {
    const BowfolkItemServices& own = services();
    TurnAdsOffForGood(own);
    own.economy->AddAbilityCount(Thornvale::Bowfolk::AbilityType::Bomb, bombsAmount);
}

void NoAdsItem::Grant() {
    // Every service is checked before anything is granted, so a missing one undoes the whole
    // purchase instead of leaving half of its goods.
    const BowfolkItemServices& own = services();
    if (!own.economy) throw ItemEffectFailed("no economy save for '" + Id() + "'");
    if (!own.ads) throw ItemEffectFailed("no ads save for '" + Id() + "'");
    if (!own.wallet) throw ItemEffectFailed("no wallet for the gold of '" + Id() + "'");
    // The gold comes first: turning the advertisements off writes the preferences out, and that
    // write, which also carries the payment and the purchase's record, must carry the gold too.
    PayCoins();
    GrantSaved();
}

void NoAdsItem::GrantRecoveredGoods() {
    const BowfolkItemServices& own = services();
    if (!own.economy) throw ItemEffectFailed("no economy save for '" + Id() + "'");
    if (!own.ads) throw ItemEffectFailed("no ads save for '" + Id() + "'");
    if (!CoinsPaid()) {
        if (own.wallet)
            PayCoins();
        else
            Engine::Log::Error(
                "[NoAdsItem] No wallet: the {} gold a stopped run left unpaid for '{}' is lost", coinsAmount,
                Id());
    }
    GrantSaved();
}

void NoAdsItem::Visit(Engine::FieldVisitor& v) {
    BowfolkItem::Visit(v);
    v.Field("bombsAmount", bombsAmount);
    v.Field("coinsAmount", coinsAmount);
}

}  // namespace Bowfolk
