#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/contracts/amount.h"
#include "economy/contracts/currency_type.h"
#include "economy/contracts/money.h"

namespace Thornvale::Wallet {

// One pending reward of the backpack: a currency, its amount and where it came from.
class BackpackReward {
public:
    BackpackReward(const ICurrencyType& currency, Wallet::Amount amount, std::string source)
        : currency_(&currency), amount_(amount), source_(std::move(source)) {}

    const ICurrencyType& Currency() const { return *currency_; }
    Wallet::Amount Amount() const { return amount_; }
    const std::string& Source() const { return source_; }

private:
    const ICurrencyType* currency_;
    Wallet::Amount amount_;
    std::string source_;
};

// Rewards earned during a level or a slingshot attempt and paid out later, per currency and
// source text ("" for none), so screens can list, double or drop them before ApplyContents
// moves the totals into the wallet. Not saved: a restart loses them.
class IBackpack {
public:
    virtual ~IBackpack() = default;

    // The total of every source of the currency.
    virtual Amount GetAmountOf(const ICurrencyType& type) = 0;
    template <typename T>
    Amount GetAmountOf() {
        return GetAmountOf(CurrencyInstance<T>());
    }
    // Adds to the entry (currency, source); a negative amount is refused with an error line.
    virtual void Add(const Money& money, std::string_view source = {}) = 0;
    // Takes the amount out, the source-less entry first; false, changing nothing, when the
    // total does not cover it.
    virtual bool TryRemove(const Money& money) = 0;
    // Credits every currency's total to the wallet in one transaction, then empties the
    // backpack; when the wallet refuses, neither changes and the answer is false.
    virtual bool ApplyContents() = 0;
    virtual void Clear() = 0;
    // The total covers the amount.
    virtual bool HasAmountOf(const Money& money) = 0;
    // Each currency's total, in the order of its first entry.
    virtual std::vector<Money> GetContents() const = 0;
    // One reward per entry with a positive amount, in the order of first creation.
    virtual std::vector<BackpackReward> GetRewards() const = 0;
};

}  // namespace Thornvale::Wallet
