#include "economy/wallet/account.h"

#include <string>

namespace Thornvale::Wallet {

Account::Account(const ICurrencyType& currency, Engine::Prefs& prefs, int32_t balance)
    : currency_(&currency),
      prefs_(&prefs),
      info_(prefs, std::string(currency.SaveName()), balance),
      balance_(info_.Value()) {}

void Account::Add(Amount amount) {
    balance_ += amount;
    Save();
}

bool Account::CanSpent(Amount amount) const {
    return amount >= Amount(0) && balance_ >= amount;
}

void Account::Spend(Amount amount) {
    balance_ -= amount;
    Save();
}

void Account::Reset() {
    balance_ = Amount(0);
    Save();
}

void Account::Stage(Amount balance) {
    balance_ = balance;
    prefs_->SetInt(info_.Id(), balance_.Value());
}

void Account::Save() {
    info_.SetValue(balance_.Value());
}

}  // namespace Thornvale::Wallet
