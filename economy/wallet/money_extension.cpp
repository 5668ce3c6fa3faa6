/*
 * Turns an amount and a currency into Money, through the installed factory when there is one and
 * from the table of currency classes otherwise.
 */
#include "economy/wallet/money_extension.h"

#include "economy/wallet/currency_type_id.h"
#include "engine/log/check.h"

namespace Thornvale::Wallet::Detail {

MoneyFactory* MoneyFactoryOrReport() {
    MoneyFactory* factory = MoneyFactory::Instance();
    ENGINE_CHECK(factory != nullptr, nullptr);
    return factory;
}

Money MoneyOf(const ICurrencyType& currency, Amount amount) {
    if (MoneyFactory* factory = MoneyFactoryOrReport()) return factory->Create(currency, amount);
    // The long-lived instance of the class, never the caller's (possibly temporary) one.
    return MoneyOf(currency.Name(), amount);
}

Money MoneyOf(std::string_view currency, Amount amount) {
    if (MoneyFactory* factory = MoneyFactoryOrReport()) return factory->Create(currency, amount);
    // Reached only without a factory. A name missing from the table throws, so the dereference
    // below always has a currency.
    const ICurrencyType* known = Tools::CurrencyTypeID::Find(currency);
    if (!known) throw CurrencyNotFound("No such currency found: \"" + std::string(currency) + "\"");
    return Money(*known, amount);
}

}  // namespace Thornvale::Wallet::Detail
