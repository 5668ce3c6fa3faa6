/*
 * Turns the token or price currency name in a god's leveling table into a registered currency
 * type, with both public methods going through Lookup.
 */
#include "collection/gods/god_currencies.h"

#include "economy/wallet/currency_factory.h"
#include "engine/log/log.h"

namespace Bowfolk {

const Thornvale::Wallet::ICurrencyType* GodCurrencies::TokenOf(
    const Thornvale::Bowfolk::GodAsset& god) const {
    return Lookup(god, true);
}

const Thornvale::Wallet::ICurrencyType* GodCurrencies::CurrencyOf(
    const Thornvale::Bowfolk::GodAsset& god) const {
    return Lookup(god, false);
}

const Thornvale::Wallet::ICurrencyType* GodCurrencies::Lookup(const Thornvale::Bowfolk::GodAsset& god,
                                                              bool token) const {
    const auto& table = god.PerkLevelingTable;
    // A god without a price table gives null with no error line.
    if (!table || !table->Prices) return nullptr;
    const std::string& name = token ? table->Prices->TokenType : table->Prices->CurrencyType;
    const Thornvale::Wallet::ICurrencyType* found = currencies_ ? currencies_->TryTypeOf(name) : nullptr;
    // The insert succeeds only the first time a key goes in, so repeats stay quiet. The prefix
    // keeps a god's token and currency errors apart.
    if (!found && reported_.insert((token ? "token:" : "currency:") + god.Name).second)
        Engine::Log::Error("[GodCurrencies] God '{}': its {} '{}' is no currency; it cannot be upgraded",
                           god.Name, token ? "token type" : "price currency", name);
    return found;
}

}  // namespace Bowfolk
