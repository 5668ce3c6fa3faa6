/*
 * Sells god level upgrades, each paid with the god's token and its currency together. TryUpgrade
 * checks both prices, then raises the saved level inside the wallet's own step and only afterwards
 * tells listeners. With a record book present, each upgrade also leaves a "level:god" record,
 * which RecoverLevel can read to restore a paid level that a loaded save lacks.
 */
#include "collection/gods/gods_shop.h"

#include <fmt/format.h>
#include <charconv>
#include <limits>

#include "collection/gods/god_level_access.h"
#include "collection/gods/god_perk_access.h"
#include "economy/contracts/i_wallet.h"
#include "economy/contracts/wallet_transaction.h"
#include "economy/shop/purchase_record_book.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/game/progression_signals.h"
#include "persistence/game_saves/gods_save.h"

namespace Bowfolk {

using Thornvale::Bowfolk::GodAsset;
using Thornvale::Wallet::Money;

GodsShop::GodsShop(std::shared_ptr<GodLevelAccess> levels, std::shared_ptr<Engine::SignalBus> signalBus,
                   std::shared_ptr<Thornvale::Wallet::IWallet> wallet,
                   std::shared_ptr<Thornvale::Bowfolk::Save::GodsSave> save,
                   std::shared_ptr<GodPerkAccess> perks, std::shared_ptr<const GodCurrencies> currencies,
                   std::shared_ptr<Thornvale::Shop::PurchaseRecordBook> records)
    : levels_(std::move(levels)),
      signalBus_(std::move(signalBus)),
      wallet_(std::move(wallet)),
      save_(std::move(save)),
      perks_(std::move(perks)),
      currencies_(std::move(currencies)),
      records_(std::move(records)) {
    if (!records_) return;
    // The callback captures the save weakly and not the shop, so it neither keeps the save alive
    // nor depends on the shop's lifetime. Once the save is gone it returns false.
    std::weak_ptr<Thornvale::Bowfolk::Save::GodsSave> weakSave = save_;
    records_->SetOutsideShopRecovery(std::string(kRecordKind), [weakSave](std::string_view goods) {
        const auto live = weakSave.lock();
        return live && RecoverLevel(*live, goods);
    });
}

// For "3:Zeus" the level is 3 and the name "Zeus". Text without a colon, with nothing after it,
// with anything but a whole number before it, or with a level below 1 is refused and the save
// stays untouched.
bool GodsShop::RecoverLevel(Thornvale::Bowfolk::Save::GodsSave& save, std::string_view goods) {
    const size_t colon = goods.find(':');
    int32_t level = 0;
    if (colon == std::string_view::npos || colon + 1 >= goods.size()) return false;
    const auto [end, error] = std::from_chars(goods.data(), goods.data() + colon, level);
    if (error != std::errc() || end != goods.data() + colon || level < 1) return false;
    const std::string name(goods.substr(colon + 1));
    const int32_t saved = GodLevelAccess::ReadOrCreateLevel(save, name);
    // A level is only ever raised, so running the same record twice, or an older one after a
    // newer, changes nothing and still counts as recovered.
    if (saved >= level) return true;
    save.Of(name)->SetLevel(level);
    Engine::Log::Info("[GodsShop] '{}' is raised again to its paid level {}: the loaded save had {}", name,
                      level, saved);
    return true;
}

// Any missing piece, from the god to its price or currency object, means it cannot be paid.
// TryUpgrade relies on this when it dereferences the price, the wallet and both currencies
// unchecked.
bool GodsShop::CanPay(const GodAsset* god, bool token) const {
    if (!god || !wallet_ || !perks_ || !currencies_) return false;
    const auto price = perks_->GetCurrentUpgradePrice(god);
    if (!price) return false;
    const auto* currency = token ? currencies_->TokenOf(*god) : currencies_->CurrencyOf(*god);
    if (!currency) return false;
    return wallet_->CanSpent(Money(*currency, token ? price->Token : price->Currency));
}

bool GodsShop::CheckTokenAvailability(const GodAsset* god) const {
    return CanPay(god, true);
}
bool GodsShop::CheckCurrencyAvailability(const GodAsset* god) const {
    return CanPay(god, false);
}
bool GodsShop::CheckAvailability(const GodAsset* god) const {
    return CheckTokenAvailability(god) && CheckCurrencyAvailability(god);
}

bool GodsShop::TryUpgrade(const GodAsset* god) {
    if (!CheckAvailability(god) || !save_) return false;
    const GodPerkPriceSetup price = *perks_->GetCurrentUpgradePrice(god);
    const int32_t level = GodLevelAccess::ReadOrCreateLevel(*save_, god->Name);
    // level + 1 would overflow, so the upgrade stops before any payment is built.
    if (level == std::numeric_limits<int32_t>::max()) return false;

    Thornvale::Wallet::WalletTransaction payment(*wallet_);
    payment.Spend(Money(*currencies_->TokenOf(*god), price.Token))
        .Spend(Money(*currencies_->CurrencyOf(*god), price.Currency));
    // The level rises inside the wallet's step, so nothing can see the price paid and the god
    // not yet raised.
    // With the records, the new level is in the preferences write that takes the payment.
    const bool paid = wallet_->ApplyWith(payment.changes(), [&] {
        save_->Of(god->Name)->SetLevel(level + 1);
        // The record carries the new level, not the old one: going from 2 to 3 writes "3:" and the
        // god's name, the form RecoverLevel parses.
        if (records_) records_->OpenOutsideShop(kRecordKind, fmt::format("{}:{}", level + 1, god->Name));
    });
    if (!paid) return false;

    Engine::Log::Info("[GodsShop] '{}' upgraded to level {}", god->Name, level + 1);
    if (signalBus_)
        signalBus_->TryFire(::Bowfolk::Signals::GodStatueUpgraded{god->Name, levels_->GetGodLevel(god) + 1});
    // Reached only after a successful payment, so handlers already find the raised level in the
    // save.
    upgradeSucceeded_.Invoke(*god);
    return true;
}

}  // namespace Bowfolk
