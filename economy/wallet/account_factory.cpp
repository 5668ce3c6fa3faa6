/*
 * Builds accounts on the registered currency instance, not on the one the caller passes, and on
 * the shared preferences.
 */
#include "economy/wallet/account_factory.h"

#include <utility>

#include "engine/di/injector.h"

namespace Thornvale::Wallet {

AccountFactory::AccountFactory(std::shared_ptr<const CurrencyFactory> currencies,
                               std::shared_ptr<Engine::Prefs> prefs)
    : currencies_(std::move(currencies)), prefs_(std::move(prefs)) {}

AccountFactory::AccountFactory(Engine::Injector& injector)
    : AccountFactory(injector.Get<CurrencyFactory>(), injector.Get<Engine::Prefs>()) {}

std::unique_ptr<Account> AccountFactory::Create(const ICurrencyType& currencyType, int32_t balance) const {
    // Account keeps plain pointers to the currency and the preferences, so both have to outlive
    // it.
    return std::make_unique<Account>(currencies_->TypeOf(currencyType), *prefs_, balance);
}

}  // namespace Thornvale::Wallet
