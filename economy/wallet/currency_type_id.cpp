/*
 * Answers name lookups from a fixed table of currency instances, scanned from the front.
 */
#include "economy/wallet/currency_type_id.h"

#include <array>

#include "economy/contracts/currencies.h"

namespace Thornvale::Tools {

std::span<const Wallet::ICurrencyType* const> CurrencyTypeID::All() {
    using namespace Thornvale::Wallet;
    // Static, because the returned span only points into the array. The size must equal the number
    // of entries: a larger one would leave null pointers that Find dereferences.
    static const std::array<const ICurrencyType*, 8> all = {
        &CurrencyInstance<Gold>(),
        &CurrencyInstance<Gem>(),
        &CurrencyInstance<Davizer>(),
        &CurrencyInstance<ZeusToken>(),
        &CurrencyInstance<AresToken>(),
        &CurrencyInstance<YmirToken>(),
        &CurrencyInstance<SlingshotTicket>(),
        &CurrencyInstance<SlingshotCoin>(),
    };
    return all;
}

const Wallet::ICurrencyType* CurrencyTypeID::Find(std::string_view name) {
    for (const Wallet::ICurrencyType* currency : All())
        if (currency->Name() == name) return currency;
    return nullptr;
}

}  // namespace Thornvale::Tools
