#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/contracts/i_currency_balances.h"
#include "economy/contracts/i_wallet.h"
#include "economy/wallet/account.h"
#include "economy/wallet/account_factory.h"
#include "economy/wallet/currency_data_collection.h"
#include "economy/wallet/currency_factory.h"
#include "economy/wallet/wallet_config.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"

namespace Thornvale::Wallet {

// The player's wallet: one account per currency, made on first use from the stored balance
// or the configured start balance. Also what the currency counters read (by Name).
class Wallet final : public IWallet, public UI::ICurrencyBalances, public Engine::IInitializable {
public:
    Wallet(std::shared_ptr<const AccountFactory> accounts, std::shared_ptr<const CurrencyFactory> currencies,
           std::shared_ptr<WalletConfig> config, std::shared_ptr<CurrencyDataCollection> data = nullptr);
    explicit Wallet(Engine::Injector& injector);

    // Drops the entries of the two assets that name no registered currency, one error line
    // each (the registry is complete once the modules have installed).
    void Initialize() override;

    Engine::Event<>& UpdatedEvent() override { return updated_; }
    Engine::Event<const ICurrencyType&>& CurrencyUpdatedEvent() override { return currencyUpdated_; }

    using IWallet::GetAmountOf;
    Amount GetAmountOf(const ICurrencyType& type) const override;
    using IWallet::GetAccountOf;
    Account& GetAccountOf(const ICurrencyType& type) override;
    void Add(const Money& money) override;
    bool TrySpend(const Money& money) override;
    bool CanSpent(const Money& money) const override;
    using IWallet::Reset;
    void Reset(const ICurrencyType& type) override;
    bool Apply(const std::vector<WalletChange>& changes) override;
    // Credits, spends and resets made while `sameWrite` runs are staged too, so they join the
    // one save instead of flushing on their own.
    bool ApplyWith(const std::vector<WalletChange>& changes, const std::function<void()>& sameWrite) override;

    // ICurrencyBalances: 0 (with an error line) for a name that is no registered currency.
    int32_t GetAmountOf(std::string_view currency) const override;
    std::string LogoOf(std::string_view currency) const override;

    const CurrencyFactory& currencies() const { return *currencies_; }

private:
    Account& AccountOf(const ICurrencyType& registered) const;
    void RaiseUpdated(const ICurrencyType& registered);

    std::shared_ptr<const AccountFactory> accounts_;
    std::shared_ptr<const CurrencyFactory> currencies_;
    std::shared_ptr<WalletConfig> config_;
    std::shared_ptr<CurrencyDataCollection> data_;
    // By registered currency, in order of first use; made lazily, also from const reads.
    mutable std::vector<std::pair<const ICurrencyType*, std::unique_ptr<Account>>> accountsByCurrency_;
    Engine::Event<> updated_;
    Engine::Event<const ICurrencyType&> currencyUpdated_;
    bool holdingWrites_ = false;
};

}  // namespace Thornvale::Wallet
