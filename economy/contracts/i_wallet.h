#pragma once
#include <functional>
#include <vector>

#include "economy/contracts/amount.h"
#include "economy/contracts/currency_type.h"
#include "economy/contracts/money.h"
#include "engine/core/event.h"

namespace Thornvale::Wallet {

class Account;

// One change of a wallet transaction: a credit or a spend.
struct WalletChange {
    enum class Kind { Credit, Spend };
    Kind kind;
    Money money;
};

// The player's balance of every currency. Each balance lives in the preferences under its
// currency's SaveName and is written to disk at every change; earning and paying go through
// Add, TrySpend and Apply, and counters listen to the update events.
class IWallet {
public:
    virtual ~IWallet() = default;

    // Raised after every change, before CurrencyUpdatedEvent.
    virtual Engine::Event<>& UpdatedEvent() = 0;
    // Raised after every change with the registered currency that changed.
    virtual Engine::Event<const ICurrencyType&>& CurrencyUpdatedEvent() = 0;

    // The balance; an unregistered currency raises the registry's not-found error.
    virtual Amount GetAmountOf(const ICurrencyType& type) const = 0;
    template <typename T>
    Amount GetAmountOf() const {
        return GetAmountOf(CurrencyInstance<T>());
    }
    // The currency's account, made on first use.
    virtual Account& GetAccountOf(const ICurrencyType& type) = 0;
    template <typename T>
    Account& GetAccountOf() {
        return GetAccountOf(CurrencyInstance<T>());
    }

    // Credits a positive amount (saturating); 0 and less do nothing.
    virtual void Add(const Money& money) = 0;
    // Debits when the balance covers the amount; a negative amount is refused (false, nothing
    // written, no event).
    virtual bool TrySpend(const Money& money) = 0;
    // The balance covers the amount; false for a negative amount.
    virtual bool CanSpent(const Money& money) const = 0;
    // Sets the balance to 0.
    virtual void Reset(const ICurrencyType& type) = 0;
    template <typename T>
    void Reset() {
        Reset(CurrencyInstance<T>());
    }

    // Applies the changes in their order, all or none: false, with nothing written and no
    // event, when a spend is not covered by the balance at that point or is negative. On
    // success every changed balance is written in one preferences save, then the events are
    // raised (UpdatedEvent once, CurrencyUpdatedEvent per changed currency). WalletTransaction
    // is the way to build the list.
    virtual bool Apply(const std::vector<WalletChange>& changes) = 0;
    // As Apply, and `sameWrite` runs once the balances are set and before their one preferences
    // save, so whatever it writes to the same preferences (a purchase's record, bought count and
    // goods) reaches the disk together with the payment; it does not run when the changes are
    // refused. A wallet that keeps no balances in the preferences runs it after applying.
    virtual bool ApplyWith(const std::vector<WalletChange>& changes, const std::function<void()>& sameWrite) {
        if (!Apply(changes)) return false;
        if (sameWrite) sameWrite();
        return true;
    }
};

}  // namespace Thornvale::Wallet
