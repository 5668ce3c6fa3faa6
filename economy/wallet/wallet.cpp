/*
 * Keeps one account per registered currency, moves balances through it and tells listeners after a
 * change. Methods that touch a balance first map the caller's currency to its registered instance,
 * whose address is the key of accountsByCurrency_. Add, TrySpend and Reset normally use the
 * account's own operation, while ApplyWith works out a whole batch, stages the results and saves
 * once. While ApplyWith runs its callback, holdingWrites_ makes the single operations stage as
 * well and leave the save to it.
 */
#include "economy/wallet/wallet.h"

#include <algorithm>

#include "engine/di/injector.h"
#include "engine/log/log.h"

namespace Thornvale::Wallet {
namespace {

// Drops the entries whose currency name the registry does not know, one error line each.
template <typename Entry>
void DropUnknownCurrencies(std::vector<Entry>& entries, std::string_view asset,
                           const CurrencyFactory& registry) {
    // Counts visited entries rather than kept ones, so the logged position is the one in the
    // asset: with entries 1 and 2 both unknown, the lines say 1 and 2. It is captured by reference
    // because the algorithm may copy the predicate.
    size_t index = 0;
    std::erase_if(entries, [&](const Entry& entry) {
        const size_t at = index++;
        if (registry.TryTypeOf(entry.Type)) return false;
        Engine::Log::Error("[Wallet] {}: entry {} names the unknown currency \"{}\"; the entry is skipped",
                           asset, at, entry.Type);
        return true;
    });
}

}  // namespace

// A missing config becomes an empty one, so the start balances read 0; data_ may stay null and is
// tested where it is used.
Wallet::Wallet(std::shared_ptr<const AccountFactory> accounts,
               std::shared_ptr<const CurrencyFactory> currencies, std::shared_ptr<WalletConfig> config,
               std::shared_ptr<CurrencyDataCollection> data)
    : accounts_(std::move(accounts)),
      currencies_(std::move(currencies)),
      config_(config ? std::move(config) : std::make_shared<WalletConfig>()),
      data_(std::move(data)) {}

Wallet::Wallet(Engine::Injector& injector)
    : Wallet(injector.Get<AccountFactory>(), injector.Get<CurrencyFactory>(), injector.TryGet<WalletConfig>(),
             injector.TryGet<CurrencyDataCollection>()) {}

void Wallet::Initialize() {
    // Edits the shared config and data objects in place, so other holders of them see the
    // shortened lists too.
    DropUnknownCurrencies(config_->CurrencyDefaults, WalletConfig::kAssetName, *currencies_);
    if (data_) DropUnknownCurrencies(data_->currenciesData, CurrencyDataCollection::kAssetName, *currencies_);
}

// Expects the registry's own instance, since the search compares addresses: another object of the
// same currency class would get a second account. The accounts sit behind unique_ptr, so
// references handed out stay valid when the vector grows.
Account& Wallet::AccountOf(const ICurrencyType& registered) const {
    for (auto& [currency, account] : accountsByCurrency_)
        if (currency == &registered) return *account;
    // The account alone reads the stored balance and decides between it and this start balance,
    // so a stored value it cannot take is judged (and reported) once.
    accountsByCurrency_.emplace_back(&registered,
                                     accounts_->Create(registered, config_->GetDefaultValueBy(registered)));
    return *accountsByCurrency_.back().second;
}

void Wallet::RaiseUpdated(const ICurrencyType& registered) {
    updated_.Invoke();
    currencyUpdated_.Invoke(registered);
}

Amount Wallet::GetAmountOf(const ICurrencyType& type) const {
    return AccountOf(currencies_->TypeOf(type)).Balance();
}

Account& Wallet::GetAccountOf(const ICurrencyType& type) {
    return AccountOf(currencies_->TypeOf(type));
}

void Wallet::Add(const Money& money) {
    // Tested before the lookup, so a zero or negative amount of an unregistered currency returns
    // quietly instead of raising the not-found error.
    if (money.Amount() <= Amount(0)) return;
    const ICurrencyType& registered = currencies_->TypeOf(money.Type());
    Account& account = AccountOf(registered);
    if (holdingWrites_)
        account.Stage(account.Balance() + money.Amount());
    else
        account.Add(money.Amount());
    RaiseUpdated(registered);
}

bool Wallet::TrySpend(const Money& money) {
    const ICurrencyType& registered = currencies_->TypeOf(money.Type());
    if (money.Amount() < Amount(0)) {
        Engine::Log::Warning("[Wallet] Refused to spend a negative amount ({} {})", money.Amount().Value(),
                             registered.Name());
        return false;
    }
    Account& account = AccountOf(registered);
    // A refusal leaves here before the balance or the listeners are touched.
    if (!account.CanSpent(money.Amount())) return false;
    if (holdingWrites_)
        account.Stage(account.Balance() - money.Amount());
    else
        account.Spend(money.Amount());
    RaiseUpdated(registered);
    return true;
}

bool Wallet::CanSpent(const Money& money) const {
    return AccountOf(currencies_->TypeOf(money.Type())).CanSpent(money.Amount());
}

// While writes are held the staged balance is 0, not the configured start balance.
void Wallet::Reset(const ICurrencyType& type) {
    const ICurrencyType& registered = currencies_->TypeOf(type);
    if (holdingWrites_)
        AccountOf(registered).Stage(Amount(0));
    else
        AccountOf(registered).Reset();
    RaiseUpdated(registered);
}

bool Wallet::Apply(const std::vector<WalletChange>& changes) {
    return ApplyWith(changes, nullptr);
}

// Works in two phases: the changes are first played through on copies in `pending`, so a refusal
// returns false with no balance staged and `sameWrite` not run. Only then are the balances staged,
// the callback run, the save made and the events raised, in that order.
bool Wallet::ApplyWith(const std::vector<WalletChange>& changes, const std::function<void()>& sameWrite) {
    struct Pending {
        const ICurrencyType* currency;
        Account* account;
        Amount balance;
        bool changed = false;
    };
    std::vector<Pending> pending;
    for (const WalletChange& change : changes) {
        const ICurrencyType* registered = currencies_->TryTypeOf(change.money.Type());
        if (!registered) {
            Engine::Log::Error(
                "[Wallet] A transaction names the unregistered currency \"{}\"; nothing changed",
                change.money.Type().Name());
            return false;
        }
        // One Pending per currency, so later changes build on the result of earlier ones.
        auto it = std::find_if(pending.begin(), pending.end(),
                               [&](const Pending& p) { return p.currency == registered; });
        if (it == pending.end()) {
            Account& account = AccountOf(*registered);
            pending.push_back({registered, &account, account.Balance()});
            it = pending.end() - 1;
        }
        const Amount amount = change.money.Amount();
        if (change.kind == WalletChange::Kind::Credit) {
            // As Add: nothing to credit is no change.
            if (amount <= Amount(0)) continue;
            it->balance += amount;
        } else {
            if (amount < Amount(0)) {
                Engine::Log::Warning(
                    "[Wallet] A transaction spends a negative amount ({} {}); nothing changed",
                    amount.Value(), registered->Name());
                return false;
            }
            // Order counts: from a balance of 5, a credit of 10 then a spend of 12 leaves 3, but
            // with the spend first the whole batch is refused.
            if (it->balance < amount) return false;
            it->balance -= amount;
        }
        // A spend of 0 gets here too and counts as a change, unlike a credit of 0.
        it->changed = true;
    }
    bool any = false;
    for (const Pending& p : pending)
        if (p.changed) {
            // Must come before `sameWrite`: staged afterwards, p.balance would overwrite whatever
            // the callback had changed in the same account.
            p.account->Stage(p.balance);
            any = true;
        }
    if (sameWrite) {
        // Nested wallet changes stage as well; restored, not cleared, so a nested transaction
        // keeps the outer one's hold.
        const bool outer = holdingWrites_;
        holdingWrites_ = true;
        // Without the restore, a throwing callback would leave the hold set and later changes
        // would stage without a save of their own.
        try {
            sameWrite();
        } catch (...) {
            holdingWrites_ = outer;
            throw;
        }
        holdingWrites_ = outer;
    }
    // A callback alone still needs the save below, as it may have staged changes of its own; the
    // events further down are for this batch's changes only.
    if (!any && !sameWrite) return true;
    // One durable write for every balance of the transaction, before anyone hears of it (unless
    // an outer transaction's save is still to come).
    if (!holdingWrites_) accounts_->prefs().Save();
    if (!any) return true;
    updated_.Invoke();
    for (const Pending& p : pending)
        if (p.changed) currencyUpdated_.Invoke(*p.currency);
    return true;
}

int32_t Wallet::GetAmountOf(std::string_view currency) const {
    const ICurrencyType* registered = currencies_->TryTypeOf(currency);
    if (!registered) {
        Engine::Log::Error("[Wallet] \"{}\" is no registered currency; its balance reads 0", currency);
        return 0;
    }
    return AccountOf(*registered).Balance().Value();
}

std::string Wallet::LogoOf(std::string_view currency) const {
    // With no data asset or no entry of that name the logo is an empty string; nothing is logged
    // here.
    const CurrencyDataCollection::CurrencyData* entry = data_ ? data_->DataByName(currency) : nullptr;
    return entry ? entry->Logo : std::string();
}

}  // namespace Thornvale::Wallet
