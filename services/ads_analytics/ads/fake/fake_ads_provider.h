#pragma once
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/di/fwd.h"
#include "services/ads_analytics/ads/fake/fake_ads_settings.h"
#include "services/ads_analytics/ads/fake/fake_ads_status.h"
#include "services/ads_analytics/contracts/i_ad_event_tracker.h"

namespace Engine {
class World;
}

namespace Thornvale::Ads::Fake {

class FakeAdsWindow;
class FakeBanner;

// The ad provider where no mediation is installed: ready a few seconds after start, every show a
// placeholder window naming its placement whose Watch or Cancel ends it, a placeholder banner. It
// never reports revenue or availability changes.
class FakeAdsProvider final : public ::Bowfolk::IAdProvider {
public:
    FakeAdsProvider(std::shared_ptr<const FakeAdsSettings> settings,
                    std::shared_ptr<Status::FakeAdsStatus> status, Engine::World* world);
    explicit FakeAdsProvider(Engine::Injector& injector);

    bool HasRewardedVideos() const override { return status_->IsReady; }
    bool HasInterstitialVideos() const override { return status_->IsReady; }
    bool HasRewardedVideoAndNotCapped(const std::string&) const override { return status_->IsReady; }
    bool HasInterstitialAndNotCapped(const std::string&) const override { return status_->IsReady; }
    Engine::Event<bool>& RewardedAdAvailabilityChanged() override { return rewardedChanged_; }
    Engine::Event<bool>& InterstitialAdAvailabilityChanged() override { return interstitialChanged_; }
    Engine::Event<::Bowfolk::AdRevenueInfo>& RevenueReceived() override { return revenueReceived_; }
    Engine::Task<::Bowfolk::AdWatchResult> ShowInterstitialAd(const std::string& placement) override;
    Engine::Task<::Bowfolk::AdWatchResult> ShowRewardedAd(const std::string& placement) override;
    void ShowBanner() override;
    void HideBanner() override;
    void Start() override { status_->Start(); }

    // The window on screen, the newer one when two are open.
    FakeAdsWindow* window() const { return window_.Get(); }
    FakeBanner* banner() const { return banner_.Get(); }

private:
    Engine::Task<::Bowfolk::AdWatchResult> Show(const std::string& placement, bool rewarded);

    std::shared_ptr<const FakeAdsSettings> settings_;
    std::shared_ptr<Status::FakeAdsStatus> status_;
    Engine::World* world_ = nullptr;
    Engine::Ref<FakeAdsWindow> window_;
    Engine::Ref<FakeBanner> banner_;
    Engine::Event<bool> rewardedChanged_;
    Engine::Event<bool> interstitialChanged_;
    Engine::Event<::Bowfolk::AdRevenueInfo> revenueReceived_;
};

}  // namespace Thornvale::Ads::Fake
