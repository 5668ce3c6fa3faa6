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
#include "tests/economy/catalogue/catalogue_rig.h"
#include "tests/economy/wallet/recording_wallet.h"

namespace ResultsTest {

using Bowfolk::Davizer::Result;

// A rewarded action the test answers when it likes.
using ScriptedRewards = CatalogueTesting::HeldReward;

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

using EconomyTest::RecordingWallet;

// Interstitials are ready unless the test says otherwise; each check and showing is recorded as
// "placement@level" and "placement".
class RecordingAdvertiser final : public Bowfolk::IAdvertiser {
public:
    bool interstitialReady = true;
    mutable std::vector<std::string> checks;
    std::vector<std::string> shown;

    void ShowBanner(int) override {}
    void HideBanner() override {}
    bool HasRewardedVideos() const override { return true; }
    Engine::Event<bool>& RewardedAdAvailabilityChanged() override { return availabilityChanged_; }
    bool HasRewardedVideoAndNotCapped(const std::string&) const override { return true; }
    Engine::Task<Bowfolk::AdWatchResult> ShowRewardedAd(const std::string&) override {
        return Engine::Task<Bowfolk::AdWatchResult>::FromResult(Bowfolk::AdWatchResult::Watched);
    }
    bool HasInterstitialAndNotCapped(const std::string& placement, int level) const override {
        checks.push_back(placement + "@" + std::to_string(level));
        return interstitialReady;
    }
    Engine::Task<Bowfolk::AdWatchResult> ShowInterstitialAd(const std::string& placement) override {
        shown.push_back(placement);
        return Engine::Task<Bowfolk::AdWatchResult>::FromResult(Bowfolk::AdWatchResult::Watched);
    }

private:
    Engine::Event<bool> availabilityChanged_;
};

}  // namespace ResultsTest
