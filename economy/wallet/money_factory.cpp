/*
 * Builds Money from the registered currency instances and publishes the newest factory in
 * instance_ for callers that have none injected.
 */
#include "economy/wallet/money_factory.h"

#include <utility>

#include "engine/di/injector.h"

namespace Thornvale::Wallet {

MoneyFactory::MoneyFactory(std::shared_ptr<const CurrencyFactory> currencies)
    : currencies_(std::move(currencies)) {
    instance_ = this;
}

MoneyFactory::MoneyFactory(Engine::Injector& injector) : MoneyFactory(injector.Get<CurrencyFactory>()) {}

MoneyFactory::~MoneyFactory() {
    Dispose();
}

void MoneyFactory::Dispose() {
    // Only the current holder clears the pointer: if B was built after A, disposing A leaves B
    // published.
    if (instance_ == this) instance_ = nullptr;
}

Money MoneyFactory::Create(const ICurrencyType& type, Amount amount) const {
    return Money(currencies_->TypeOf(type), amount);
}

Money MoneyFactory::Create(std::string_view typeName, Amount amount) const {
    return Money(currencies_->TypeOf(typeName), amount);
}

}  // namespace Thornvale::Wallet
