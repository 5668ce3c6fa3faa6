/*
 * Sells a hero's next level for gems and makes the payment recoverable. TryUpgrade asks CanUpgrade
 * first, then lets the wallet apply the spend together with the caller's level-up and a purchase
 * record. That record carries a text such as "5:anna", which RecoverLevel reads back through the
 * callback the constructor hands to the record book. Writer and reader sit in this one class and
 * must keep the same format.
 */
#include "collection/heroes/ui/hero_upgrade_purchase.h"

#include <fmt/format.h>
#include <charconv>
#include <limits>
#include <string>

#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/contracts/wallet_transaction.h"
#include "economy/shop/purchase_record_book.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"

namespace Bowfolk {

using Thornvale::Wallet::CurrencyInstance;
using Thornvale::Wallet::Gem;
using Thornvale::Wallet::Money;

HeroUpgradePurchase::HeroUpgradePurchase(std::shared_ptr<Thornvale::Wallet::IWallet> wallet,
                                         std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroes,
                                         std::shared_ptr<const Thornvale::Bowfolk::BalanceConfig> balance,
                                         std::shared_ptr<Thornvale::Shop::PurchaseRecordBook> records)
    : wallet_(std::move(wallet)),
      heroes_(std::move(heroes)),
      balance_(std::move(balance)),
      records_(std::move(records)) {
    if (!records_) return;
    // The record book keeps this callback, so it holds the save weakly: the callback does not
    // extend the save's life and answers false once the save is gone.
    std::weak_ptr<Thornvale::Bowfolk::Save::HeroesSave> weakHeroes = heroes_;
    records_->SetOutsideShopRecovery(std::string(kRecordKind), [weakHeroes](std::string_view goods) {
        const auto live = weakHeroes.lock();
        return live && RecoverLevel(*live, goods);
    });
}

bool HeroUpgradePurchase::RecoverLevel(Thornvale::Bowfolk::Save::HeroesSave& heroes, std::string_view goods) {
    // Splitting at the first colon leaves later ones in the key: "5:a:b" means level 5 of "a:b".
    const size_t colon = goods.find(':');
    int32_t level = 0;
    if (colon == std::string_view::npos || colon + 1 >= goods.size()) return false;
    const auto [end, error] = std::from_chars(goods.data(), goods.data() + colon, level);
    // Parsing must stop exactly at the colon, so "5x:anna" is refused, as are an empty number, one
    // too large for int32_t, and levels below 1.
    if (error != std::errc() || end != goods.data() + colon || level < 1) return false;
    const std::string key(goods.substr(colon + 1));
    const auto record = heroes.Of(key);
    if (!record) return false;
    // Recovery only ever raises: a paid level 5 against a saved 7 leaves 7 and still counts as
    // done, so repeating it is harmless.
    if (record->Level() >= level) return true;
    Engine::Log::Info(
        "[HeroUpgradePurchase] '{}' is raised again to its paid level {}: the loaded save had {}", key, level,
        record->Level());
    record->SetLevel(level);
    return true;
}

int32_t HeroUpgradePurchase::Price(const Settings::HeroArchetype& hero) const {
    return balance_ ? balance_->MultipliedHero(hero) : 0;
}

bool HeroUpgradePurchase::CanUpgrade(const Settings::HeroArchetype& hero) const {
    // Requiring the balance config here also keeps Price's fallback of 0 from giving a level away
    // free.
    if (!wallet_ || !heroes_ || !balance_) return false;
    const auto record = heroes_->Of(hero.SaveName());
    return record && record->IsBought() && wallet_->CanSpent(Money(CurrencyInstance<Gem>(), Price(hero)));
}

bool HeroUpgradePurchase::TryUpgrade(const Settings::HeroArchetype& hero,
                                     const std::function<void()>& raise) {
    if (!CanUpgrade(hero)) return false;
    const auto record = heroes_->Of(hero.SaveName());
    // Checked before any gems move, because a level at the type's maximum has no next one.
    if (record->Level() == std::numeric_limits<int32_t>::max()) return false;
    Thornvale::Wallet::WalletTransaction payment(*wallet_);
    payment.Spend(Money(CurrencyInstance<Gem>(), Price(hero)));
    // Whoever levels the hero does it inside the wallet's step, so the paid gems and the new level
    // are never seen apart.
    const bool paid = wallet_->ApplyWith(payment.changes(), [&] {
        if (raise) raise();
        // Must follow raise(), since it stores the level reached: going from 4 to 5 has to write
        // 5, or recovery would find nothing to raise.
        if (records_)
            records_->OpenOutsideShop(kRecordKind, fmt::format("{}:{}", record->Level(), hero.SaveName()));
    });
    if (!paid) return false;
    Engine::Log::Info("[HeroUpgradePurchase] '{}' upgraded to level {}", hero.SaveName(), record->Level());
    return true;
}

void BindHeroUpgradePurchase(Engine::DiContainer& container) {
    container.Bind<HeroUpgradePurchase>()
        .FromMethod([](Engine::Injector& injector) {
            return std::make_shared<HeroUpgradePurchase>(
                injector.TryGet<Thornvale::Wallet::IWallet>(),
                injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>(),
                injector.TryGet<Thornvale::Bowfolk::BalanceConfig>(),
                injector.TryGet<Thornvale::Shop::PurchaseRecordBook>());
        })
        .AsSingle()
        .NonLazy();
}

}  // namespace Bowfolk
