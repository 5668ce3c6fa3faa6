/*
 * Holds earned rewards until they are paid out, as a flat list of amounts keyed by currency and
 * source. Add, the balance queries and TryRemove first turn the caller's currency into the
 * registry's own instance, so entries can be matched by address; a currency that is not registered
 * makes that step throw. Add and the balance query can grow the list, removal only lowers amounts,
 * and a successful payout empties it.
 */
#include "economy/wallet/backpack.h"

#include <algorithm>
#include <utility>

#include "economy/contracts/wallet_transaction.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"

namespace Thornvale::Wallet {

Backpack::Backpack(std::shared_ptr<const MoneyFactory> moneyFactory,
                   std::shared_ptr<const CurrencyFactory> currencyFactory, std::shared_ptr<IWallet> wallet)
    : moneyFactory_(std::move(moneyFactory)),
      currencyFactory_(std::move(currencyFactory)),
      wallet_(std::move(wallet)) {}

Backpack::Backpack(Engine::Injector& injector)
    : Backpack(injector.Get<MoneyFactory>(), injector.Get<CurrencyFactory>(), injector.Get<IWallet>()) {}

Backpack::Entry* Backpack::Find(const ICurrencyType& registered, std::string_view source) {
    for (Entry& entry : amounts_)
        if (entry.key.Currency == &registered && entry.key.Source == source) return &entry;
    return nullptr;
}

// The new entry starts at zero so the caller can simply add to it. The reference is good only
// until the next entry is created, because growing the vector may move the entries.
Backpack::Entry& Backpack::FindOrCreate(const ICurrencyType& registered, std::string_view source) {
    if (Entry* entry = Find(registered, source)) return *entry;
    amounts_.push_back({{&registered, std::string(source)}, Amount(0)});
    return amounts_.back();
}

Amount Backpack::Sum(const ICurrencyType& registered) const {
    Amount sum(0);
    for (const Entry& entry : amounts_)
        if (entry.key.Currency == &registered) sum += entry.amount;
    return sum;
}

// Adds up all sources of the currency. It is not const because of the entry it may create below.
Amount Backpack::GetAmountOf(const ICurrencyType& type) {
    const ICurrencyType& registered = currencyFactory_->TypeOf(type);
    const Amount sum = Sum(registered);
    // A zero total leaves an unsourced entry behind, so the currency shows up in GetContents with
    // 0, while GetRewards skips it.
    if (sum == Amount(0)) FindOrCreate(registered, {});
    return sum;
}

void Backpack::Add(const Money& money, std::string_view source) {
    const ICurrencyType& registered = currencyFactory_->TypeOf(money.Type());
    if (money.Amount() < Amount(0)) {
        // A negative reward would quietly cancel earned ones; whoever sends it has a bug.
        Engine::Log::Error("[Backpack] Refused a negative reward of {} {} (source \"{}\")",
                           money.Amount().Value(), registered.Name(), source);
        return;
    }
    Entry& entry = FindOrCreate(registered, source);
    entry.amount += money.Amount();
}

bool Backpack::HasAmountOf(const Money& money) {
    return GetAmountOf(money.Type()) >= money.Amount();
}

// Takes what the entry can give, up to what is still owed, and lowers both: an entry of 10 with 25
// owed ends at 0 with 15 owed. A null entry is accepted, so the result of Find can be passed
// straight in.
void Backpack::TakeFrom(Entry* entry, Amount& remaining) {
    if (remaining <= Amount(0) || !entry) return;
    const Amount taken = std::min(entry->amount, remaining);
    entry->amount -= taken;
    remaining -= taken;
}

// Spends unsourced amounts first, then sourced ones in list order. With 10 unsourced, 20 from
// "quest" and 5 from "ad", removing 25 takes 10 and then 15, leaving 5 in "quest" and "ad"
// untouched.
bool Backpack::TryRemove(const Money& money) {
    // The full balance is checked before anything is taken, so a refusal lowers no entry. It also
    // has to come before Find, since it may add an entry and move the others.
    if (!HasAmountOf(money)) return false;
    const ICurrencyType& registered = currencyFactory_->TypeOf(money.Type());
    Amount remaining = money.Amount();
    TakeFrom(Find(registered, {}), remaining);
    if (remaining < Amount(1)) return true;
    for (Entry& entry : amounts_) {
        if (entry.key.Currency != &registered || entry.key.Source.empty()) continue;
        TakeFrom(&entry, remaining);
        if (remaining == Amount(0)) break;
    }
    return true;
}

bool Backpack::ApplyContents() {
    WalletTransaction payout(*wallet_);
    for (const Money& total : GetContents()) payout.Add(moneyFactory_->Create(total.Type(), total.Amount()));
    if (!payout.Commit()) {
        Engine::Log::Error("[Backpack] The wallet refused the payout; the rewards stay in the backpack");
        return false;
    }
    // Only a committed payout empties the list: clearing earlier would lose refused rewards, and
    // not clearing would pay them twice.
    Clear();
    return true;
}

// Merges the sources of each currency, in order of first appearance: Gold 10, Gem 3, Gold 5 gives
// Gold 15, Gem 3.
std::vector<Money> Backpack::GetContents() const {
    std::vector<Money> totals;
    for (const Entry& entry : amounts_) {
        auto it = std::find_if(totals.begin(), totals.end(),
                               [&](const Money& m) { return &m.Type() == entry.key.Currency; });
        if (it == totals.end())
            totals.emplace_back(*entry.key.Currency, entry.amount);
        else
            *it = Money(*entry.key.Currency, it->Amount() + entry.amount);
    }
    return totals;
}

std::vector<BackpackReward> Backpack::GetRewards() const {
    std::vector<BackpackReward> rewards;
    for (const Entry& entry : amounts_)
        if (entry.amount > Amount(0))
            rewards.emplace_back(*entry.key.Currency, entry.amount, entry.key.Source);
    return rewards;
}

}  // namespace Thornvale::Wallet
