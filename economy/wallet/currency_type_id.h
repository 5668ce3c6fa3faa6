#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "economy/contracts/currency_type.h"

namespace Thornvale::Tools {

// Every currency class compiled into the game, independent of the registry: the source of the
// currency lists of data assets and of name lookups before (or without) a registry.
class CurrencyTypeID {
public:
    // One instance of every concrete currency class, in the game's registration order.
    static std::span<const Wallet::ICurrencyType* const> All();

    // The Names of the classes that are a T (all currencies, DefaultCurrency or GodToken).
    template <typename T>
    static std::vector<std::string> GetAll() {
        std::vector<std::string> names;
        for (const Wallet::ICurrencyType* currency : All())
            if (dynamic_cast<const T*>(currency)) names.emplace_back(currency->Name());
        return names;
    }

    // The currency of that Name, or null when no class has it.
    static const Wallet::ICurrencyType* Find(std::string_view name);
};

}  // namespace Thornvale::Tools
