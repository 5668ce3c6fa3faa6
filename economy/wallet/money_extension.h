#pragma once
// Numbers turned into Money through MoneyFactory::Instance(), reading as "100 of Gold":
//   Of<Gold>(100), Of(2.9f, gem) (2 gems), Of(5, "Davizer").
// Float amounts are truncated toward zero after clamping to the int range (NaN gives 0). With no
// factory (nothing installed the wallet yet) the one check line is logged and the currency
// comes from the table of currency classes.
#include <string_view>

#include "economy/contracts/money.h"
#include "economy/wallet/money_factory.h"
#include "engine/math/mathf.h"

namespace Thornvale::Wallet {

namespace Detail {
// The factory, or null after logging that there is none.
MoneyFactory* MoneyFactoryOrReport();
Money MoneyOf(const ICurrencyType& currency, Amount amount);
Money MoneyOf(std::string_view currency, Amount amount);
}  // namespace Detail

template <typename T>
Money Of(Amount amount) {
    if (MoneyFactory* factory = Detail::MoneyFactoryOrReport()) return factory->Create<T>(amount);
    return Money(CurrencyInstance<T>(), amount);
}
template <typename T>
Money Of(int32_t amount) {
    return Of<T>(Amount(amount));
}
template <typename T>
Money Of(float amount) {
    return Of<T>(Amount(Engine::Mathf::SaturateToInt(amount)));
}

inline Money Of(Amount amount, const ICurrencyType& currency) {
    return Detail::MoneyOf(currency, amount);
}
inline Money Of(int32_t amount, const ICurrencyType& currency) {
    return Detail::MoneyOf(currency, Amount(amount));
}
inline Money Of(float amount, const ICurrencyType& currency) {
    return Detail::MoneyOf(currency, Amount(Engine::Mathf::SaturateToInt(amount)));
}
inline Money Of(int32_t amount, std::string_view currency) {
    return Detail::MoneyOf(currency, Amount(amount));
}

}  // namespace Thornvale::Wallet
