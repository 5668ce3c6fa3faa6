/*
 * Grants packs of a single good: currency packs add to the wallet, bombs to the economy save. Both
 * take the number from GetRewardCount, so a daily item gives the day's draw and any other its
 * authored amount.
 */
#include "economy/catalogue/currency_pack_items.h"

#include "economy/contracts/i_wallet.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

template <typename TCurrency>
void CurrencyPackItem<TCurrency>::Grant() {
    const auto& wallet = services().wallet;
    // Throwing, and not returning quietly, tells the buyer that nothing was granted.
    if (!wallet) throw ItemEffectFailed("no wallet for the pack '" + Id() + "'");
    wallet->Add(Thornvale::Wallet::Money(Thornvale::Wallet::CurrencyInstance<TCurrency>(), GetRewardCount()));
}

// Grant is defined in this source file, so each currency used by a pack needs its instantiation
// here or linking fails.
template class CurrencyPackItem<Thornvale::Wallet::Gold>;
template class CurrencyPackItem<Thornvale::Wallet::Gem>;
template class CurrencyPackItem<Thornvale::Wallet::Davizer>;

void GoldItem::Visit(Engine::FieldVisitor& v) {
    BowfolkItem::Visit(v);
    v.Field("goldAmount", amount);
    // Runs after BowfolkItem::Visit, which clears earlier notes when reading.
    CheckWrittenCount(v, "goldAmount");
}

void TokensItem::Visit(Engine::FieldVisitor& v) {
    BowfolkItem::Visit(v);
    v.Field("tokenAmount", amount);
    CheckWrittenCount(v, "tokenAmount");
}

void DavizerItem::Visit(Engine::FieldVisitor& v) {
    BowfolkItem::Visit(v);
    v.Field("davizerAmount", amount);
    CheckWrittenCount(v, "davizerAmount");
}

void BombsItem::Grant() {
    const auto& economy = services().economy;
    if (!economy) throw ItemEffectFailed("no economy save for the bombs '" + Id() + "'");
    economy->AddAbilityCount(Thornvale::Bowfolk::AbilityType::Bomb, GetRewardCount());
}

void BombsItem::Visit(Engine::FieldVisitor& v) {
    BowfolkItem::Visit(v);
    v.Field("bombAmount", bombAmount);
    CheckWrittenCount(v, "bombAmount");
}

}  // namespace Bowfolk
