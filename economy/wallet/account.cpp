#include "economy/wallet/account.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/log/log.h"

namespace Thornvale::Wallet {
namespace {

// The count a float entry stands for: its whole part, kept within the int range. A finite number
// is a balance written as the wrong kind (an old build, a hand-edited file), so the player keeps
// the nearest count they could hold, never a fraction more; NaN and the infinities are damage,
// not any balance, and an endless wallet from a broken entry would be worse than an empty one.
int32_t CountOf(float stored) {
    if (!std::isfinite(stored) || stored <= 0.0f) return 0;
    // 2^31, the first float past the int range.
    if (stored >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(stored);
}

// The balance a start of the game begins with, the only place that reads a stored balance: the
// stored one when the preferences hold the key (even 0, which wins over the start balance of a
// fresh install), else `startBalance`. A value no balance can be is one warning and a sound value;
// nothing is written back until the first change, so the file stays as the player left it.
int32_t StartingBalance(const ICurrencyType& currency, const Engine::Prefs& prefs, int32_t startBalance) {
    const std::string_view key = currency.SaveName();
    if (!prefs.HasKey(key)) {
        if (startBalance >= 0) return startBalance;
        Engine::Log::Warning(
            "[Account] The start balance of {} is {}; a balance is never below 0, so it starts at 0",
            currency.Name(), startBalance);
        return 0;
    }
    // The store gives a caller's default for an entry of another kind; two defaults tell the kinds apart.
    const int32_t stored = prefs.GetInt(key, 0);
    if (stored == prefs.GetInt(key, 1)) {
        if (stored >= 0) return stored;
        Engine::Log::Warning(
            "[Account] The stored {} balance \"{}\" is {}; a balance is never below 0, so it reads 0",
            currency.Name(), key, stored);
        return 0;
    }
    const float number = prefs.GetFloat(key, 0.0f);
    if (std::bit_cast<uint32_t>(number) == std::bit_cast<uint32_t>(prefs.GetFloat(key, 1.0f))) {
        const int32_t count = CountOf(number);
        Engine::Log::Warning(
            "[Account] The stored {} balance \"{}\" is the float {}, not a whole number; it reads {}",
            currency.Name(), key, number, count);
        return count;
    }
    Engine::Log::Warning("[Account] The stored {} balance \"{}\" is a text, not a number; it reads 0",
                         currency.Name(), key);
    return 0;
}

}  // namespace

Account::Account(const ICurrencyType& currency, Engine::Prefs& prefs, int32_t balance)
    : currency_(&currency),
      prefs_(&prefs),
      info_(prefs, std::string(currency.SaveName()), balance),
      balance_(StartingBalance(currency, prefs, balance)) {}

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
