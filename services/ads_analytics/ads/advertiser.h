#pragma once
#include <memory>
#include <string>

#include "engine/core/connection.h"
#include "engine/di/fwd.h"
#include "services/ads_analytics/ads/ads_info_provider.h"
#include "services/ads_analytics/contracts/i_ad_capping.h"
#include "services/ads_analytics/contracts/i_ad_disabler.h"
#include "services/ads_analytics/contracts/i_advertiser.h"

namespace Engine {
class SignalBus;
}
namespace Platform {
class AdvertiserStandIn;
}

namespace Bowfolk {

// The advertising facade over the ad mediation: switched-off scopes, capping, the watch record
// and the rewarded-ad signals; the mediation (today its stand-in) only loads and shows.
class Advertiser final : public IAdvertiser {
public:
    Advertiser(std::shared_ptr<Platform::AdvertiserStandIn> mediation,
               std::shared_ptr<AdsInfoProvider> history, std::shared_ptr<IAdCapping> capping,
               std::shared_ptr<IAdDisabler> disabler, std::shared_ptr<Engine::SignalBus> signalBus);
    explicit Advertiser(Engine::Injector& injector);

    void ShowBanner(int level) override;
    void HideBanner() override;
    bool HasRewardedVideos() const override;
    Engine::Event<bool>& RewardedAdAvailabilityChanged() override { return availabilityChanged_; }
    bool HasRewardedVideoAndNotCapped(const std::string& placement) const override;
    Engine::Task<AdWatchResult> ShowRewardedAd(const std::string& placement) override;
    bool HasInterstitialAndNotCapped(const std::string& placement, int level) const override;
    Engine::Task<AdWatchResult> ShowInterstitialAd(const std::string& placement) override;

private:
    bool Off(AdDisableScope scope) const { return disabler_ && disabler_->IsDisabled(scope); }
    bool Capped(const std::string& placement) const { return capping_ && capping_->IsCapped(placement); }

    std::shared_ptr<Platform::AdvertiserStandIn> mediation_;
    std::shared_ptr<AdsInfoProvider> history_;
    std::shared_ptr<IAdCapping> capping_;
    std::shared_ptr<IAdDisabler> disabler_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    Engine::Event<bool> availabilityChanged_;
    Engine::Connection loadedRelay_;
};

}  // namespace Bowfolk
