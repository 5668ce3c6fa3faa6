#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Thornvale::UI {

// What the framework's widgets read of the wallet and the currency data, by currency name (the
// currency type's Name, as templates give it). The economy binds its implementation.
class ICurrencyBalances {
public:
    virtual ~ICurrencyBalances() = default;
    // The balance of the currency's account; 0 for a currency without one yet.
    virtual int32_t GetAmountOf(std::string_view currency) const = 0;
    // The sprite that pictures the currency; empty when it has none.
    virtual std::string LogoOf(std::string_view currency) const = 0;
};

}  // namespace Thornvale::UI
