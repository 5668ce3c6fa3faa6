#pragma once
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "economy/shop/currency.h"

namespace Thornvale::Shop {

// The shop's price currency assets, one per concrete class, filled once at start-up.
class ShopCurrenciesStorage {
public:
    // Registers each asset under its concrete class; a second asset of one class is an error
    // line naming both and is skipped (the first stays).
    void Init(const std::vector<std::shared_ptr<Currency>>& currencies);
    // The asset registered for exactly that class (a derived class's asset does not count).
    std::shared_ptr<const Currency> CurrencyFor(std::type_index currencyClass) const;
    template <typename T>
    std::shared_ptr<const T> CurrencyFor() const {
        return std::static_pointer_cast<const T>(CurrencyFor(typeid(T)));
    }
    const std::map<std::type_index, std::shared_ptr<Currency>>& Currencies() const { return currencies_; }

private:
    std::map<std::type_index, std::shared_ptr<Currency>> currencies_;
};

}  // namespace Thornvale::Shop
