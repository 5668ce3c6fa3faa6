/*
 * Implements IWallet with fixed answers, so that code under test can pay into it and the test can
 * read the payments back as text. Spending, checks and transactions are refused, and the class
 * itself raises neither of its two events.
 */
#pragma once
// A wallet for screen and flow tests that records every credit and holds nothing.
#include <stdexcept>
#include <string>
#include <vector>

#include "economy/contracts/i_wallet.h"

namespace EconomyTest {

// Every credit, as "Gold 100".
class RecordingWallet final : public Thornvale::Wallet::IWallet {
public:
    // Kept in call order and unfiltered: a credit of 0 or a negative one is recorded as well.
    std::vector<std::string> credits;

    Engine::Event<>& UpdatedEvent() override { return updated_; }
    Engine::Event<const Thornvale::Wallet::ICurrencyType&>& CurrencyUpdatedEvent() override {
        return currency_;
    }
    using IWallet::GetAmountOf;
    // This override would hide the other overloads of the name, so the using declaration brings
    // them back.
    Thornvale::Wallet::Amount GetAmountOf(const Thornvale::Wallet::ICurrencyType&) const override {
        return 0;
    }
    using IWallet::GetAccountOf;
    Thornvale::Wallet::Account& GetAccountOf(const Thornvale::Wallet::ICurrencyType&) override {
        throw std::logic_error("no accounts in this wallet");
    }
    void Add(const Thornvale::Wallet::Money& money) override {
        credits.push_back(std::string(money.Type().Name()) + " " + std::to_string(money.Amount().Value()));
    }
    bool TrySpend(const Thornvale::Wallet::Money&) override { return false; }
    bool CanSpent(const Thornvale::Wallet::Money&) const override { return false; }
    using IWallet::Reset;
    void Reset(const Thornvale::Wallet::ICurrencyType&) override {}
    // Credits inside a refused change list do not reach the credits vector.
    bool Apply(const std::vector<Thornvale::Wallet::WalletChange>&) override { return false; }

private:
    Engine::Event<> updated_;
    Engine::Event<const Thornvale::Wallet::ICurrencyType&> currency_;
};

}  // namespace EconomyTest
