#pragma once
#include <memory>
#include <string_view>

#include "economy/contracts/money.h"
#include "economy/wallet/currency_factory.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"

namespace Thornvale::Wallet {

// Builds Money of the registered currency instances (the factory raises the registry's
// not-found error for an unregistered one).
class MoneyFactory final : public Engine::IDisposable {
public:
    explicit MoneyFactory(std::shared_ptr<const CurrencyFactory> currencies);
    explicit MoneyFactory(Engine::Injector& injector);
    ~MoneyFactory() override;
    MoneyFactory(const MoneyFactory&) = delete;
    MoneyFactory& operator=(const MoneyFactory&) = delete;

    // The newest factory, for the Of helpers; set by the constructor, cleared when its
    // container disposes it (or it goes away). Services take the factory injected instead.
    static MoneyFactory* Instance() { return instance_; }

    Money Create(const ICurrencyType& type, Amount amount) const;
    template <typename T>
    Money Create(Amount amount) const {
        return Money(currencies_->TypeOf<T>(), amount);
    }
    Money Create(std::string_view typeName, Amount amount) const;

    const CurrencyFactory& currencies() const { return *currencies_; }

    void Dispose() override;

private:
    std::shared_ptr<const CurrencyFactory> currencies_;
    static inline MoneyFactory* instance_ = nullptr;
};

}  // namespace Thornvale::Wallet
