#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/contracts/i_backpack.h"
#include "economy/contracts/i_wallet.h"
#include "economy/wallet/currency_factory.h"
#include "economy/wallet/money_factory.h"
#include "engine/di/fwd.h"

namespace Thornvale::Wallet {

// The pending-reward backpack: amounts per (registered currency, source) in order of first
// creation, paid into the wallet by ApplyContents. Sums saturate at the int range.
class Backpack final : public IBackpack {
public:
    // One entry's key: the registered currency and the source text ("" for none), compared
    // by instance and by ordinal text.
    struct RewardKey {
        const ICurrencyType* Currency;
        std::string Source;
        friend bool operator==(const RewardKey&, const RewardKey&) = default;
    };

    Backpack(std::shared_ptr<const MoneyFactory> moneyFactory,
             std::shared_ptr<const CurrencyFactory> currencyFactory, std::shared_ptr<IWallet> wallet);
    explicit Backpack(Engine::Injector& injector);

    using IBackpack::GetAmountOf;
    Amount GetAmountOf(const ICurrencyType& type) override;
    void Add(const Money& money, std::string_view source = {}) override;
    bool TryRemove(const Money& money) override;
    bool ApplyContents() override;
    void Clear() override { amounts_.clear(); }
    bool HasAmountOf(const Money& money) override;
    std::vector<Money> GetContents() const override;
    std::vector<BackpackReward> GetRewards() const override;

    // Entries, zero ones included, for tests and debug views.
    size_t entryCount() const { return amounts_.size(); }

private:
    struct Entry {
        RewardKey key;
        Amount amount;
    };
    Entry* Find(const ICurrencyType& registered, std::string_view source);
    Entry& FindOrCreate(const ICurrencyType& registered, std::string_view source);
    Amount Sum(const ICurrencyType& registered) const;
    static void TakeFrom(Entry* entry, Amount& remaining);

    std::shared_ptr<const MoneyFactory> moneyFactory_;
    std::shared_ptr<const CurrencyFactory> currencyFactory_;
    std::shared_ptr<IWallet> wallet_;
    std::vector<Entry> amounts_;
};

}  // namespace Thornvale::Wallet
