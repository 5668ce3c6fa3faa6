/*
 * Stands in for the advertising service in revenue tests: it has no ads to offer, and Pay raises
 * the revenue event that subscribers reach through RevenueReceived. Impression builds the record
 * to pay with, filled with defaults that a test can override from the left.
 */
#pragma once
// An advertising facade that shows nothing and reports the paid impressions a test hands it.
#include <string>
#include <utility>

#include "engine/core/event.h"
#include "engine/routines/task.h"
#include "services/ads_analytics/contracts/i_advertiser.h"

namespace AdRevenueTesting {

class RevenueAdvertiser final : public Bowfolk::IAdvertiser {
public:
    void ShowBanner(int) override {}
    void HideBanner() override {}
    bool HasRewardedVideos() const override { return false; }
    Engine::Event<bool>& RewardedAdAvailabilityChanged() override { return availability_; }
    bool HasRewardedVideoAndNotCapped(const std::string&) const override { return false; }
    // The task is already complete when returned, so a caller that awaits it gets NotAvailable
    // without a frame having to pass.
    Engine::Task<Bowfolk::AdWatchResult> ShowRewardedAd(const std::string&) override {
        return Engine::Task<Bowfolk::AdWatchResult>::FromResult(Bowfolk::AdWatchResult::NotAvailable);
    }
    bool HasInterstitialAndNotCapped(const std::string&, int) const override { return false; }
    Engine::Task<Bowfolk::AdWatchResult> ShowInterstitialAd(const std::string&) override {
        return Engine::Task<Bowfolk::AdWatchResult>::FromResult(Bowfolk::AdWatchResult::NotAvailable);
    }
    // Hands out a reference to a member, so this object must outlive whoever uses the event.
    Engine::Event<Bowfolk::AdRevenueInfo>& RevenueReceived() override { return revenue_; }

    void Pay(const Bowfolk::AdRevenueInfo& info) { revenue_.Invoke(info); }

private:
    Engine::Event<bool> availability_;
    Engine::Event<Bowfolk::AdRevenueInfo> revenue_;
};

// A paid impression as the mediation reports one.
inline Bowfolk::AdRevenueInfo Impression(double value, std::string source = "TestNetwork",
                                         std::string currency = "USD", std::string placement = "daily_reward",
                                         Bowfolk::AdFormat format = Bowfolk::AdFormat::Rewarded) {
    // The placement is passed on before the currency although the parameters come the other way
    // round; both are strings, so a swap would still compile.
    return Bowfolk::AdRevenueInfo("MAX", std::move(source), std::move(placement), "creative", "unit-1",
                                  "network-placement", format, value, std::move(currency), "US");
}

}  // namespace AdRevenueTesting
