#pragma once
#include <string>
#include <vector>

#include "services/ads_analytics/contracts/i_advertiser.h"

namespace Bowfolk {

// Advertising for the level tests: it shows nothing and only records the banner requests, in
// order, for the tests to check.
class BannerRecordingAdvertiser final : public IAdvertiser {
public:
    // One banner request: shown for a level (level ≥ 0) or hidden (level -1).
    struct BannerRequest {
        bool show = false;
        int level = -1;
        bool operator==(const BannerRequest&) const = default;
    };

    void ShowBanner(int level) override { requests_.push_back({true, level}); }
    void HideBanner() override { requests_.push_back({false, -1}); }

    const std::vector<BannerRequest>& bannerRequests() const { return requests_; }

    // No rewarded or interstitial advertisement is ever loaded.
    bool HasRewardedVideos() const override { return false; }
    Engine::Event<bool>& RewardedAdAvailabilityChanged() override { return availabilityChanged_; }
    bool HasRewardedVideoAndNotCapped(const std::string&) const override { return false; }
    Engine::Task<AdWatchResult> ShowRewardedAd(const std::string&) override {
        return Engine::Task<AdWatchResult>::FromResult(AdWatchResult::NotAvailable);
    }
    bool HasInterstitialAndNotCapped(const std::string&, int) const override { return false; }
    Engine::Task<AdWatchResult> ShowInterstitialAd(const std::string&) override {
        return Engine::Task<AdWatchResult>::FromResult(AdWatchResult::NotAvailable);
    }

private:
    std::vector<BannerRequest> requests_;
    Engine::Event<bool> availabilityChanged_;
};

}  // namespace Bowfolk
