#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/connection.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/routines/task_completion_source.h"
#include "platform/ads/max_sdk.h"
#include "services/ads_analytics/ads/max/app_lovin_max_settings.h"
#include "services/ads_analytics/contracts/i_ad_event_tracker.h"

namespace Engine {
class SignalBus;
class World;
}  // namespace Engine

namespace Thornvale::Ads::Max {

// The ad provider over the mediation SDK: keeps one interstitial and one rewarded ad loaded
// (failed loads retry after 2, 4, 8 ... at most 32 s of real time), turns the SDK's callbacks
// into one result per show, shows and hides one bottom banner and reports paid impressions. The
// reload timers run on its ticks and end with it.
class AppLovinMaxAdProvider : public ::Bowfolk::IAdProvider, public Engine::ITickable {
public:
    static constexpr const char* stepName = "applovin_max";
    static constexpr int maxDelay = 32;

    AppLovinMaxAdProvider(std::shared_ptr<const AppLovinMaxSettings> settings,
                          std::shared_ptr<Platform::IMaxSdk> sdk,
                          std::shared_ptr<Engine::SignalBus> signalBus, Engine::World* world);
    explicit AppLovinMaxAdProvider(Engine::Injector& injector);

    bool HasRewardedVideos() const override;
    bool HasInterstitialVideos() const override;
    bool HasRewardedVideoAndNotCapped(const std::string&) const override { return HasRewardedVideos(); }
    bool HasInterstitialAndNotCapped(const std::string&) const override { return HasInterstitialVideos(); }
    Engine::Event<bool>& RewardedAdAvailabilityChanged() override { return rewardedChanged_; }
    Engine::Event<bool>& InterstitialAdAvailabilityChanged() override { return interstitialChanged_; }
    Engine::Event<::Bowfolk::AdRevenueInfo>& RevenueReceived() override { return revenueReceived_; }
    Engine::Task<::Bowfolk::AdWatchResult> ShowInterstitialAd(const std::string& placement) override;
    Engine::Task<::Bowfolk::AdWatchResult> ShowRewardedAd(const std::string& placement) override;
    void ShowBanner() override;
    void HideBanner() override;
    void Start() override;

    virtual void OnRevenueReceived(const ::Bowfolk::AdRevenueInfo& info);
    // The SDK's mediation debugger (the debug panel's button).
    void ShowMediationDebugger();

    // Counts the delayed reloads down on real time.
    void Tick() override;

    int attemptLoadInterstitial() const { return attemptLoadInterstitial_; }
    int attemptLoadRewarded() const { return attemptLoadRewarded_; }

private:
    struct Reload {
        bool rewarded = false;
        double remaining = 0.0;
    };
    void OnSdkInitialized();
    void SetUpInterstitials();
    void SetUpRewarded();
    void SetUpBanner();
    void Finish(::Bowfolk::AdWatchResult result);
    void RaiseAvailability();
    void ScheduleReload(bool rewarded, int attempt);
    void Revenue(const Platform::MaxAdInfo& info, ::Bowfolk::AdFormat format);
    Engine::Task<::Bowfolk::AdWatchResult> Show(bool rewarded, const std::string& placement);

    std::shared_ptr<const AppLovinMaxSettings> settings_;
    std::shared_ptr<Platform::IMaxSdk> sdk_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    Engine::World* world_ = nullptr;
    Engine::Event<bool> rewardedChanged_;
    Engine::Event<bool> interstitialChanged_;
    Engine::Event<::Bowfolk::AdRevenueInfo> revenueReceived_;

    std::string sdkKey_, interstitialAdUnitId_, rewardedAdUnitId_, bannerAdUnitId_;
    int attemptLoadInterstitial_ = 0;
    int attemptLoadRewarded_ = 0;
    bool started_ = false;
    bool interstitialInitialized_ = false;
    bool rewardedInitialized_ = false;
    bool bannerInitialized_ = false;
    std::optional<Engine::TaskCompletionSource<::Bowfolk::AdWatchResult>> currentlyShownAd_;
    // The format of the pending show: an interstitial load failure ends only an interstitial.
    ::Bowfolk::AdFormat currentlyShownFormat_ = ::Bowfolk::AdFormat::Interstitial;
    ::Bowfolk::AdWatchResult watchResult_ = ::Bowfolk::AdWatchResult::Closed;
    bool rewardedClicked_ = false;
    std::vector<Reload> reloads_;
    std::vector<Engine::Connection> subscriptions_;
};

}  // namespace Thornvale::Ads::Max
