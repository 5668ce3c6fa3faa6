#pragma once
#include <string>

#include "engine/core/event.h"
#include "engine/routines/task.h"
#include "services/ads_analytics/contracts/ad_revenue_info.h"
#include "services/ads_analytics/contracts/ad_watch_result.h"

namespace Bowfolk {

// The advertising facade: the battle's banner, and the rewarded and interstitial
// advertisements every rewarded action and offer goes through. Ask first, then show. The
// operations past the level-aware ones have plain answers here so that the callers' small test
// doubles need not spell out what they never use; the facade itself answers every one.
class IAdvertiser {
public:
    virtual ~IAdvertiser() = default;
    // Shows the banner from the banner level on (unless ads are off) and fires the banner
    // signals; below it only reports that no banner was available.
    virtual void ShowBanner(int level) = 0;
    virtual void HideBanner() = 0;

    // A rewarded advertisement is loaded.
    virtual bool HasRewardedVideos() const = 0;
    // Raised with the new answer of HasRewardedVideos when it changes.
    virtual Engine::Event<bool>& RewardedAdAvailabilityChanged() = 0;
    // One may be shown now for the placement (also true while rewarded ads are switched off).
    virtual bool HasRewardedVideoAndNotCapped(const std::string& placement) const = 0;
    // Disabled at once while rewarded ads are off; otherwise shows one and records the watch.
    virtual Engine::Task<AdWatchResult> ShowRewardedAd(const std::string& placement) = 0;
    // False below the configured level; otherwise as the placement-only question.
    virtual bool HasInterstitialAndNotCapped(const std::string& placement, int level) const = 0;
    virtual Engine::Task<AdWatchResult> ShowInterstitialAd(const std::string& placement) = 0;

    // An interstitial is loaded.
    virtual bool HasInterstitialVideos() const { return false; }
    // Capping, the interstitial switch, the disabler and the provider, without the level.
    virtual bool HasInterstitialAndNotCapped(const std::string& /*placement*/) const { return false; }
    virtual Engine::Event<bool>& InterstitialAdAvailabilityChanged() { return noInterstitialChanges_; }
    // Every paid impression the provider reports.
    virtual Engine::Event<AdRevenueInfo>& RevenueReceived() { return noRevenue_; }
    // The banner without the level threshold.
    virtual void ShowBanner() {}
    // Starts the provider; the ads module calls it once.
    virtual void Start() {}

private:
    Engine::Event<bool> noInterstitialChanges_;
    Engine::Event<AdRevenueInfo> noRevenue_;
};

}  // namespace Bowfolk
