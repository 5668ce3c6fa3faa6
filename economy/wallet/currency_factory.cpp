/*
 * Keeps the same currency objects in three indexes: by class, by name and in order of
 * registration. Registration checks both keys before it writes, so a refused currency leaves no
 * index half filled. The Try lookups answer null for an unknown currency, and the others throw
 * with a list of the known names.
 */
#include "economy/wallet/currency_factory.h"

#include "engine/di/type_name.h"
#include "engine/log/log.h"

namespace Thornvale::Wallet {

bool CurrencyFactory::Register(std::type_index type, const ICurrencyType& instance) {
    if (currencies_.contains(type) || currenciesByName_.contains(instance.Name())) {
        Engine::Log::Error("[CurrencyFactory] {} (\"{}\") is registered already; the first one stays",
                           Engine::TypeName(type), instance.Name());
        return false;
    }
    // The name is copied, but the object is only pointed to, so it must outlive the registry.
    currenciesByName_.emplace(std::string(instance.Name()), &instance);
    currencies_.emplace(type, &instance);
    ordered_.push_back(&instance);
    return true;
}

const ICurrencyType* CurrencyFactory::TryTypeOf(std::string_view name) const {
    const auto it = currenciesByName_.find(name);
    return it == currenciesByName_.end() ? nullptr : it->second;
}

// The object's class must be registered, yet the result is found through its Name.
const ICurrencyType* CurrencyFactory::TryTypeOf(const ICurrencyType& currency) const {
    if (!currencies_.contains(typeid(currency))) return nullptr;
    return TryTypeOf(currency.Name());
}

const ICurrencyType& CurrencyFactory::TypeOf(const ICurrencyType& currency) const {
    const ICurrencyType* registered = TryTypeOf(currency);
    if (!registered) throw CurrencyNotFound(NotFoundMessage());
    return *registered;
}

const ICurrencyType& CurrencyFactory::TypeOf(std::string_view name) const {
    const ICurrencyType* registered = TryTypeOf(name);
    if (!registered) throw CurrencyNotFound(NotFoundMessage());
    return *registered;
}

// Matches the exact class only; a base class is not found here, which is what TypesOf is for.
const ICurrencyType& CurrencyFactory::TypeOfClass(std::type_index type) const {
    const auto it = currencies_.find(type);
    if (it == currencies_.end()) throw CurrencyNotFound(NotFoundMessage());
    return *it->second;
}

std::string CurrencyFactory::NotFoundMessage() const {
    std::string names;
    for (const ICurrencyType* currency : ordered_) names += ", \"" + std::string(currency->Name()) + "\"";
    // Each name was added with a leading comma and space, so the first two characters are cut.
    if (!names.empty()) names.erase(0, 2);
    return "No such currency found. Try these: " + names + ", or add new currency using Register method.";
}

}  // namespace Thornvale::Wallet
