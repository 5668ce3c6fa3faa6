#pragma once
#include <memory>

#include "economy/wallet/account.h"
#include "economy/wallet/currency_factory.h"
#include "engine/di/fwd.h"
#include "engine/io/prefs.h"

namespace Thornvale::Wallet {

// Makes the wallet's accounts, each of the registered currency instance.
class AccountFactory {
public:
    AccountFactory(std::shared_ptr<const CurrencyFactory> currencies, std::shared_ptr<Engine::Prefs> prefs);
    explicit AccountFactory(Engine::Injector& injector);

    // `balance` is the start balance of a fresh install; the account takes the stored one when
    // there is one. An unregistered currency raises the registry's not-found error.
    std::unique_ptr<Account> Create(const ICurrencyType& currencyType, int32_t balance) const;

    Engine::Prefs& prefs() const { return *prefs_; }

private:
    std::shared_ptr<const CurrencyFactory> currencies_;
    std::shared_ptr<Engine::Prefs> prefs_;
};

}  // namespace Thornvale::Wallet
