/*
 * Indexes the currency assets by dynamic class, so a lookup by type is an exact-key search that
 * yields null on a miss.
 */
#include "economy/shop/shop_currencies_storage.h"

#include "engine/di/type_name.h"
#include "engine/log/log.h"

namespace Thornvale::Shop {

void ShopCurrenciesStorage::Init(const std::vector<std::shared_ptr<Currency>>& currencies) {
    currencies_.clear();
    for (const auto& currency : currencies) {
        if (!currency) continue;
        // Dereferencing makes typeid report the object's own class; typeid of the pointer would
        // give all assets one shared key.
        const std::type_index type = typeid(*currency);
        auto [at, added] = currencies_.emplace(type, currency);
        if (!added)
            Engine::Log::Error(
                "[ShopCurrenciesStorage] A second currency asset of class {} ('{}') is skipped; '{}' stays",
                Engine::ShortTypeName(typeid(*currency)), currency->Name, at->second->Name);
    }
}

std::shared_ptr<const Currency> ShopCurrenciesStorage::CurrencyFor(std::type_index currencyClass) const {
    auto at = currencies_.find(currencyClass);
    return at == currencies_.end() ? nullptr : at->second;
}

}  // namespace Thornvale::Shop
