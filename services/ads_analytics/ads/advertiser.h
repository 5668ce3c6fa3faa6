#pragma once
#include <memory>
#include <string>

#include "engine/core/connection.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"
#include "services/ads_analytics/ads/ad_availability.h"
#include "services/ads_analytics/contracts/i_ad_capping.h"
#include "services/ads_analytics/contracts/i_ad_disabler.h"
#include "services/ads_analytics/contracts/i_ad_event_tracker.h"
#include "services/ads_analytics/contracts/i_ads_info_provider.h"
#include "services/ads_analytics/contracts/i_advertiser.h"

namespace Engine {
class SignalBus;
class World;
}  // namespace Engine
namespace Thornvale::Ads {
class AdsConfig;
}

namespace Bowfolk {

// The advertising facade: level thresholds, capping, the disabler and the two switches decide
// whether an ad may show; the one provider shows it; every finished ad is recorded in the
// history and every step is a signal. The availability watch runs on its ticks, about once a
// second of game time, and ends with the facade.
class Advertiser final : public IAdvertiser, public IAdEventTracker, public Engine::ITickable {
public:
    struct Services {
        std::shared_ptr<IAdProvider> AdProvider;
        std::shared_ptr<IAdCapping> AdCapping;
        std::shared_ptr<IAdDisabler> AdDisabler;
        std::shared_ptr<IAdsInfoProvider> AdsInfoProvider;
        std::shared_ptr<IInterstitialAvailability> InterstitialAvailability;
        std::shared_ptr<IRewardedAvailability> RewardedAvailability;
        std::shared_ptr<IAdsInitializationAvailability> InitializationAvailability;
        std::shared_ptr<const Thornvale::Ads::AdsConfig> AdsConfig;
        std::shared_ptr<Engine::SignalBus> SignalBus;
        // The game clock of the availability watch; without one the watch runs each tick.
        Engine::World* World = nullptr;
    };

    explicit Advertiser(Services services);
    explicit Advertiser(Engine::Injector& injector);

    // IAdvertiser
    bool HasInterstitialAndNotCapped(const std::string& placement, int level) const override;
    void ShowBanner(int level) override;

    // Both
    bool HasRewardedVideos() const override;
    bool HasInterstitialVideos() const override;
    bool HasRewardedVideoAndNotCapped(const std::string& placement) const override;
    bool HasInterstitialAndNotCapped(const std::string& placement) const override;
    Engine::Event<bool>& RewardedAdAvailabilityChanged() override { return rewardedChanged_; }
    Engine::Event<bool>& InterstitialAdAvailabilityChanged() override { return interstitialChanged_; }
    Engine::Event<AdRevenueInfo>& RevenueReceived() override { return revenueReceived_; }
    Engine::Task<AdWatchResult> ShowInterstitialAd(const std::string& placement) override;
    Engine::Task<AdWatchResult> ShowRewardedAd(const std::string& placement) override;
    void ShowBanner() override;
    void HideBanner() override;
    void Start() override;

    // The availability watch.
    void Tick() override;

    static constexpr const char* kDefaultBannerPlacement = "default";
    static constexpr const char* kMissingPlacement = "BasicInt";

private:
    bool AdsDisabledFor(const std::string& placement) const;
    bool RewardedSuppressed() const;
    void WatchPass();

    Services s_;
    Engine::Event<bool> rewardedChanged_;
    Engine::Event<bool> interstitialChanged_;
    Engine::Event<AdRevenueInfo> revenueReceived_;
    Engine::Connection rewardedRelay_;
    Engine::Connection interstitialRelay_;
    Engine::Connection revenueRelay_;
    bool started_ = false;
    bool rememberedRewarded_ = false;
    double untilNextPass_ = 0.0;
};

}  // namespace Bowfolk
