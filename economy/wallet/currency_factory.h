#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "economy/contracts/currency_type.h"

namespace Thornvale::Wallet {

// What the registry raises for a currency it does not hold. Code that handles outside data
// asks TryTypeOf first; this is for callers holding a currency that must be registered.
class CurrencyNotFound : public std::out_of_range {
public:
    explicit CurrencyNotFound(const std::string& message) : std::out_of_range(message) {}
};

// Holds exactly one object per kind of currency. Callers find it by its class, by an object of
// that class or by its name; listings come back in the order the kinds were added.
class CurrencyFactory {
public:
    // Adds the class's instance under its class and its Name. A class or name registered
    // before is refused with an error line (nothing is replaced) and the answer is false.
    template <typename T>
    bool Register() {
        return Register(typeid(T), CurrencyInstance<T>());
    }

    // The registered instance of the currency's class (any instance maps to it).
    const ICurrencyType& TypeOf(const ICurrencyType& currency) const;
    template <typename T>
    const T& TypeOf() const {
        return static_cast<const T&>(TypeOfClass(typeid(T)));
    }
    const ICurrencyType& TypeOf(std::string_view name) const;
    // All currencies of kind T or derived from it (GodToken gives every god's token), in the
    // order they were added; throws the not-found error when there are none.
    template <typename T>
    std::vector<const T*> TypesOf() const {
        std::vector<const T*> found;
        for (const ICurrencyType* currency : ordered_)
            if (const auto* match = dynamic_cast<const T*>(currency)) found.push_back(match);
        if (found.empty()) throw CurrencyNotFound(NotFoundMessage());
        return found;
    }

    // The registered instance, or null: for names and instances that come from outside data.
    const ICurrencyType* TryTypeOf(std::string_view name) const;
    const ICurrencyType* TryTypeOf(const ICurrencyType& currency) const;

    // Every registered currency in registration order.
    const std::vector<const ICurrencyType*>& Currencies() const { return ordered_; }

    // "No such currency found. Try these: "Gold", "Gem", or add new currency using Register method."
    std::string NotFoundMessage() const;

private:
    bool Register(std::type_index type, const ICurrencyType& instance);
    const ICurrencyType& TypeOfClass(std::type_index type) const;

    std::map<std::string, const ICurrencyType*, std::less<>> currenciesByName_;
    std::map<std::type_index, const ICurrencyType*> currencies_;
    std::vector<const ICurrencyType*> ordered_;
};

}  // namespace Thornvale::Wallet
