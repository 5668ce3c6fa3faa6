#include "services/ads_analytics/ads/advertiser.h"

#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/routines/task_completion_source.h"
#include "platform/ads/advertiser_stand_in.h"
#include "services/ads_analytics/contracts/ad_signals.h"

namespace Bowfolk {

namespace {

AdWatchResult ResultOf(Platform::AdShowOutcome outcome) {
    switch (outcome) {
        case Platform::AdShowOutcome::Watched:
            return AdWatchResult::Watched;
        case Platform::AdShowOutcome::Closed:
            return AdWatchResult::Closed;
        case Platform::AdShowOutcome::Clicked:
            return AdWatchResult::Clicked;
        case Platform::AdShowOutcome::NotAvailable:
            break;
    }
    return AdWatchResult::NotAvailable;
}

}  // namespace

Advertiser::Advertiser(std::shared_ptr<Platform::AdvertiserStandIn> mediation,
                       std::shared_ptr<AdsInfoProvider> history, std::shared_ptr<IAdCapping> capping,
                       std::shared_ptr<IAdDisabler> disabler, std::shared_ptr<Engine::SignalBus> signalBus)
    : mediation_(std::move(mediation)),
      history_(std::move(history)),
      capping_(std::move(capping)),
      disabler_(std::move(disabler)),
      signalBus_(std::move(signalBus)) {
    if (mediation_)
        loadedRelay_ = mediation_->LoadedChanged().Subscribe(
            [this](bool loaded) { availabilityChanged_.Invoke(loaded); });
}

Advertiser::Advertiser(Engine::Injector& injector)
    : Advertiser(injector.Get<Platform::AdvertiserStandIn>(), injector.TryGet<AdsInfoProvider>(),
                 injector.TryGet<IAdCapping>(), injector.TryGet<IAdDisabler>(),
                 injector.TryGet<Engine::SignalBus>()) {}

void Advertiser::ShowBanner(int level) {
    if (Off(AdDisableScope::Ads)) return;
    mediation_->ShowBanner(level);
}

void Advertiser::HideBanner() {
    mediation_->HideBanner();
}

bool Advertiser::HasRewardedVideos() const {
    return mediation_->IsRewardedLoaded();
}

bool Advertiser::HasRewardedVideoAndNotCapped(const std::string& placement) const {
    if (Off(AdDisableScope::Rewarded)) return true;
    return mediation_->IsRewardedLoaded() && !Capped(placement);
}

Engine::Task<AdWatchResult> Advertiser::ShowRewardedAd(const std::string& placement) {
    if (Off(AdDisableScope::Rewarded))
        return Engine::Task<AdWatchResult>::FromResult(AdWatchResult::Disabled);
    if (signalBus_) signalBus_->TryFire(RewardedAdStarted{placement});
    Engine::TaskCompletionSource<AdWatchResult> done;
    // The shared pieces, not this: the callback may outlive the facade at shutdown.
    mediation_->ShowRewarded(placement, [history = history_, bus = signalBus_, placement,
                                         done](Platform::AdShowOutcome outcome) mutable {
        const AdWatchResult result = ResultOf(outcome);
        // Only an advertisement that showed counts for capping.
        if (history && result != AdWatchResult::NotAvailable)
            history->RegisterAdWatch(placement, result, AdFormat::Rewarded);
        if (bus) bus->TryFire(RewardedAdWatched{placement, result});
        done.TrySetResult(result);
    });
    return done.task();
}

bool Advertiser::HasInterstitialAndNotCapped(const std::string& placement, int) const {
    if (Off(AdDisableScope::Ads)) return false;
    return mediation_->IsInterstitialLoaded() && !Capped(placement);
}

Engine::Task<AdWatchResult> Advertiser::ShowInterstitialAd(const std::string& placement) {
    if (Off(AdDisableScope::Ads)) return Engine::Task<AdWatchResult>::FromResult(AdWatchResult::Disabled);
    Engine::TaskCompletionSource<AdWatchResult> done;
    mediation_->ShowInterstitial(
        placement, [history = history_, placement, done](Platform::AdShowOutcome outcome) mutable {
            const AdWatchResult result = ResultOf(outcome);
            if (history && result != AdWatchResult::NotAvailable)
                history->RegisterAdWatch(placement, result, AdFormat::Interstitial);
            done.TrySetResult(result);
        });
    return done.task();
}

}  // namespace Bowfolk
