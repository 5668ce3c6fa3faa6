#pragma once
#include <string>

#include "engine/core/event.h"
#include "engine/routines/task.h"
#include "services/ads_analytics/contracts/ad_revenue_info.h"
#include "services/ads_analytics/contracts/ad_watch_result.h"

namespace Bowfolk {

// What the facade and every ad provider answer: readiness, shows, the banner, start-up and the
// availability and revenue notifications.
class IAdEventTracker {
public:
    virtual ~IAdEventTracker() = default;
    virtual bool HasRewardedVideos() const = 0;
    virtual bool HasInterstitialVideos() const = 0;
    virtual bool HasRewardedVideoAndNotCapped(const std::string& placement) const = 0;
    virtual bool HasInterstitialAndNotCapped(const std::string& placement) const = 0;
    virtual Engine::Event<bool>& RewardedAdAvailabilityChanged() = 0;
    virtual Engine::Event<bool>& InterstitialAdAvailabilityChanged() = 0;
    virtual Engine::Event<AdRevenueInfo>& RevenueReceived() = 0;
    virtual Engine::Task<AdWatchResult> ShowInterstitialAd(const std::string& placement) = 0;
    virtual Engine::Task<AdWatchResult> ShowRewardedAd(const std::string& placement) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void Start() = 0;
};

// The one ad provider behind the facade: the mediation adapter on phones, the fake one elsewhere.
class IAdProvider : public IAdEventTracker {};

}  // namespace Bowfolk
