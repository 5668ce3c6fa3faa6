#pragma once
#include "economy/contracts/amount.h"
#include "economy/contracts/currency_type.h"
#include "engine/io/prefs.h"
#include "persistence/game_saves/legacy_data_info.h"

namespace Thornvale::Wallet {

// The balance of one currency, kept in the preferences under the currency's SaveName and
// written to disk at every change. The wallet is its only writer while the game runs.
class Account {
public:
    // The balance is the stored one, or `balance` (the start balance of a fresh install) when the
    // preferences do not hold the key; nothing is written until the first change. A stored entry
    // no balance can be is one warning and reads as: 0 for a negative number or a text, the whole
    // part clamped into 0..int max for a float (0 for NaN and the infinities). A negative start
    // balance starts at 0, with a warning.
    Account(const ICurrencyType& currency, Engine::Prefs& prefs, int32_t balance);

    const ICurrencyType& Currency() const { return *currency_; }
    Amount Balance() const { return balance_; }

    // Credits the amount, saturating at the int range.
    void Add(Amount amount);
    // The balance covers the amount; false for a negative amount (never a hidden credit).
    bool CanSpent(Amount amount) const;
    // Debits the amount (saturating); callers check CanSpent first.
    void Spend(Amount amount);
    void Reset();

    // Sets the balance and its preference without flushing the preferences: a wallet
    // transaction flushes once for all its accounts.
    void Stage(Amount balance);

private:
    void Save();

    const ICurrencyType* currency_;
    Engine::Prefs* prefs_;
    IntInfo info_;
    Amount balance_;
};

}  // namespace Thornvale::Wallet
