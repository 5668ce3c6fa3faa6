#pragma once
#include "economy/contracts/amount.h"
#include "economy/contracts/currency_type.h"

namespace Thornvale::Wallet {

// An amount of one currency, as rewards, prices and payouts pass it around ("100 of Gold").
// The wallet and the backpack map the currency to the registered one, so any instance of a
// currency class serves; the factories and Of always store the registered instance.
class Money {
public:
    Money(const ICurrencyType& type, Wallet::Amount amount) : type_(&type), amount_(amount) {}

    const ICurrencyType& Type() const { return *type_; }
    Wallet::Amount Amount() const { return amount_; }

    // The same currency instance and amount.
    friend bool operator==(const Money& a, const Money& b) {
        return a.type_ == b.type_ && a.amount_ == b.amount_;
    }

private:
    // Currencies live as long as the program (CurrencyInstance), so a pointer is safe to keep.
    const ICurrencyType* type_;
    Wallet::Amount amount_;
};

}  // namespace Thornvale::Wallet
