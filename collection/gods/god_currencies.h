#pragma once
#include <memory>
#include <set>
#include <string>

#include "persistence/contracts/god_asset.h"

namespace Thornvale::Wallet {
class CurrencyFactory;
class ICurrencyType;
}  // namespace Thornvale::Wallet

namespace Bowfolk {

// The registered currencies a god's price names: its tokens and its second currency. A name no
// currency has is one error line naming the god (once per god and kind) and null.
class GodCurrencies {
public:
    explicit GodCurrencies(std::shared_ptr<const Thornvale::Wallet::CurrencyFactory> currencies)
        : currencies_(std::move(currencies)) {}

    const Thornvale::Wallet::ICurrencyType* TokenOf(const Thornvale::Bowfolk::GodAsset& god) const;
    const Thornvale::Wallet::ICurrencyType* CurrencyOf(const Thornvale::Bowfolk::GodAsset& god) const;

private:
    const Thornvale::Wallet::ICurrencyType* Lookup(const Thornvale::Bowfolk::GodAsset& god, bool token) const;

    std::shared_ptr<const Thornvale::Wallet::CurrencyFactory> currencies_;
    mutable std::set<std::string> reported_;
};

}  // namespace Bowfolk
