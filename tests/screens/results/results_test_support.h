#pragma once
// Fakes of the services the result screens pay through: a rewarded action the test answers by
// hand, a backpack of set amounts, a wallet that records its credits and an advertiser that
// records the interstitials it shows.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "economy/contracts/currencies.h"
#include "economy/contracts/i_backpack.h"
#include "economy/contracts/i_wallet.h"
#include "economy/rewards/reward_service.h"
#include "engine/routines/task_completion_source.h"
#include "services/ads_analytics/contracts/i_advertiser.h"

namespace ResultsTest {

using Bowfolk::Davizer::Result;

class ScriptedRewards final : public Bowfolk::Davizer::IRewardService {
public:
    int asked = 0;
    bool available = true;
    Engine::TaskCompletionSource<Result> pending;

    Engine::Task<Result> TryGetReward(std::string) override {
        ++asked;
        pending = Engine::TaskCompletionSource<Result>();
        return pending.task();
    }
    bool IsRewardAvailable(const std::string&) const override { return available; }
    bool IsRewardCapped(const std::string&) const override { return false; }
    bool IsRewardAvailableFor(Thornvale::UI::RewardSource) const override { return available; }
    Engine::Event<>& Updated() override { return updated_; }

private:
    Engine::Event<> updated_;
};

// Gold and gems as the battle left them; counts how often it is paid out or emptied.
class FakeBackpack final : public Thornvale::Wallet::IBackpack {
public:
    int32_t gold = 0, gems = 0;
    int applied = 0, cleared = 0;

    using IBackpack::GetAmountOf;
    Thornvale::Wallet::Amount GetAmountOf(const Thornvale::Wallet::ICurrencyType& type) override {
        if (&type == &Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gold>()) return gold;
        if (&type == &Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gem>()) return gems;
        return 0;
    }
    void Add(const Thornvale::Wallet::Money&, std::string_view) override {}
    bool TryRemove(const Thornvale::Wallet::Money&) override { return false; }
    bool ApplyContents() override {
        ++applied;
        gold = gems = 0;
        return true;
    }
    void Clear() override {
        ++cleared;
        gold = gems = 0;
    }
    bool HasAmountOf(const Thornvale::Wallet::Money&) override { return false; }
    std::vector<Thornvale::Wallet::Money> GetContents() const override { return {}; }
    std::vector<Thornvale::Wallet::BackpackReward> GetRewards() const override { return {}; }
};

// Every credit, as "Gold 100".
class RecordingWallet final : public Thornvale::Wallet::IWallet {
public:
    std::vector<std::string> credits;

    Engine::Event<>& UpdatedEvent() override { return updated_; }
    Engine::Event<const Thornvale::Wallet::ICurrencyType&>& CurrencyUpdatedEvent() override {
        return currency_;
    }
    using IWallet::GetAmountOf;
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
    bool Apply(const std::vector<Thornvale::Wallet::WalletChange>&) override { return false; }

private:
    Engine::Event<> updated_;
    Engine::Event<const Thornvale::Wallet::ICurrencyType&> currency_;
};

// An interstitial is always there; each one shown is recorded by placement.
class RecordingAdvertiser final : public Bowfolk::IAdvertiser {
public:
    std::vector<std::string> interstitials;

    void ShowBanner(int) override {}
    void HideBanner() override {}
    bool HasRewardedVideos() const override { return true; }
    Engine::Event<bool>& RewardedAdAvailabilityChanged() override { return availability_; }
    bool HasRewardedVideoAndNotCapped(const std::string&) const override { return true; }
    Engine::Task<Bowfolk::AdWatchResult> ShowRewardedAd(const std::string&) override {
        return Engine::Task<Bowfolk::AdWatchResult>::FromResult(Bowfolk::AdWatchResult::Watched);
    }
    bool HasInterstitialAndNotCapped(const std::string&, int) const override { return true; }
    Engine::Task<Bowfolk::AdWatchResult> ShowInterstitialAd(const std::string& placement) override {
        interstitials.push_back(placement);
        return Engine::Task<Bowfolk::AdWatchResult>::FromResult(Bowfolk::AdWatchResult::Watched);
    }

private:
    Engine::Event<bool> availability_;
};

}  // namespace ResultsTest
