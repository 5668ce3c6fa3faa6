/*
 * Decides whether an ad may show, hands the show to the provider and records how it ended. Callers
 * ask a Has method first and then show: the show methods check the disabler again, and the switch
 * for rewarded ads, but not the capping. A finished show passes through RecordWhenDone into the
 * history and on to the signal bus. Start has to run before Tick does anything; it connects the
 * provider's events, and Tick then repeats WatchPass.
 */
#include "services/ads_analytics/ads/advertiser.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "persistence/game_configs/ads_config.h"
#include "services/ads_analytics/contracts/ad_signals.h"

namespace Bowfolk {

namespace {

// The shared pieces, not the facade: a show may still be pending when the facade goes.
struct ShowRecord {
    std::shared_ptr<IAdsInfoProvider> history;
    std::shared_ptr<Engine::SignalBus> bus;
};

// The parameters are taken by value because the coroutine outlives the call that made it; a
// reference to the caller's placement could dangle by the time the ad ends.
template <typename Watched>
Engine::Task<AdWatchResult> RecordWhenDone(Engine::Task<AdWatchResult> shown, ShowRecord record,
                                           std::string placement, AdFormat format) {
    // A provider's exception ends this task with it: nothing is recorded or fired.
    const AdWatchResult result = co_await shown;
    // Recorded before the signal, so a handler that asks the history already finds this ad. Any
    // result the provider returns is recorded, not just a completed watch.
    if (record.history) record.history->RegisterAdWatch(placement, result, format);
    if (record.bus) record.bus->TryFire(Watched(placement, result));
    co_return result;
}

std::string PlacementOrDefault(const std::string& placement) {
    if (!placement.empty()) return placement;
    Engine::Log::Error("Placement was not set");
    return Advertiser::kMissingPlacement;
}

}  // namespace

// The config and the switches get defaults here because later code dereferences them unchecked;
// the other services may stay null and are tested at each use. A default rewarded switch is off,
// so a facade built without one answers rewarded shows with Disabled.
Advertiser::Advertiser(Services services) : s_(std::move(services)) {
    if (!s_.AdsConfig) s_.AdsConfig = std::make_shared<Thornvale::Ads::AdsConfig>();
    if (!s_.InterstitialAvailability)
        s_.InterstitialAvailability = std::make_shared<InterstitialAvailability>();
    if (!s_.RewardedAvailability) s_.RewardedAvailability = std::make_shared<RewardedAvailability>();
    if (!s_.InitializationAvailability)
        s_.InitializationAvailability = std::make_shared<AdsInitializationAvailability>();
}

// Only the provider is asked for with Get. The values fill Services by position, so their order
// must follow its fields.
Advertiser::Advertiser(Engine::Injector& injector)
    : Advertiser(Services{
          injector.Get<IAdProvider>(), injector.TryGet<IAdCapping>(), injector.TryGet<IAdDisabler>(),
          injector.TryGet<IAdsInfoProvider>(), injector.TryGet<IInterstitialAvailability>(),
          injector.TryGet<IRewardedAvailability>(), injector.TryGet<IAdsInitializationAvailability>(),
          injector.TryGet<Thornvale::Ads::AdsConfig>(), injector.TryGet<Engine::SignalBus>(),
          injector.TryGet<Engine::World>().get()}) {}

// True only when ads are disabled and the placement is not on the ignore list.
bool Advertiser::AdsDisabledFor(const std::string& placement) const {
    if (!s_.AdDisabler || !s_.AdDisabler->ShouldDisableAds()) return false;
    const auto& ignored = s_.AdsConfig->IgnoreDisablerPlacements;
    return std::find(ignored.begin(), ignored.end(), placement) == ignored.end();
}

bool Advertiser::RewardedSuppressed() const {
    return (s_.AdDisabler && s_.AdDisabler->ShouldDisableRewardedAds()) ||
           !s_.RewardedAvailability->IsAvailable();
}

bool Advertiser::HasInterstitialAndNotCapped(const std::string& placement, int level) const {
    // With a threshold of 5, level 4 stops here with no signal fired, and level 5 goes on to the
    // other checks.
    if (level < s_.AdsConfig->LevelToShowAd) return false;
    return HasInterstitialAndNotCapped(placement);
}

bool Advertiser::HasInterstitialAndNotCapped(const std::string& placement) const {
    // Capping and the switch come before the disabler, so a capped placement gets false even when
    // ads are disabled. The request signal fires only if the provider's turn is reached.
    if (s_.AdCapping && s_.AdCapping->IsCapped(placement)) return false;
    if (!s_.InterstitialAvailability->IsAvailable()) return false;
    // The show that follows ends Disabled at once, showing nothing.
    if (AdsDisabledFor(placement)) return true;
    const bool available = s_.AdProvider && s_.AdProvider->HasInterstitialAndNotCapped(placement);
    if (s_.SignalBus) s_.SignalBus->TryFire(InterstitialAdRequested{placement, available});
    return available;
}

// The capping service is not consulted for rewarded ads.
bool Advertiser::HasRewardedVideoAndNotCapped(const std::string& placement) const {
    // Suppressed rewarded ads end Disabled, which still pays the reward.
    if (RewardedSuppressed()) return true;
    const bool available = s_.AdProvider && s_.AdProvider->HasRewardedVideoAndNotCapped(placement);
    if (s_.SignalBus) s_.SignalBus->TryFire(RewardedAdRequested{placement, available});
    return available;
}

bool Advertiser::HasRewardedVideos() const {
    return s_.AdProvider && s_.AdProvider->HasRewardedVideos();
}

bool Advertiser::HasInterstitialVideos() const {
    return s_.AdProvider && s_.AdProvider->HasInterstitialVideos();
}

Engine::Task<AdWatchResult> Advertiser::ShowInterstitialAd(const std::string& requested) {
    // Disabled returns before any signal or record, so it does not start a capping wait. The
    // ignore list is searched with the name as requested, before an empty one is replaced.
    if (AdsDisabledFor(requested)) return Engine::Task<AdWatchResult>::FromResult(AdWatchResult::Disabled);
    const std::string placement = PlacementOrDefault(requested);
    if (!s_.AdProvider) return Engine::Task<AdWatchResult>::FromResult(AdWatchResult::NotAvailable);
    // Fired before the provider is called, so Started precedes Watched even if the ad ends at
    // once.
    if (s_.SignalBus) s_.SignalBus->TryFire(InterstitialAdStarted{placement});
    return RecordWhenDone<InterstitialAdWatched>(s_.AdProvider->ShowInterstitialAd(placement),
                                                 {s_.AdsInfoProvider, s_.SignalBus}, placement,
                                                 AdFormat::Interstitial);
}

Engine::Task<AdWatchResult> Advertiser::ShowRewardedAd(const std::string& requested) {
    // The ignore list is for interstitials only.
    if (RewardedSuppressed()) return Engine::Task<AdWatchResult>::FromResult(AdWatchResult::Disabled);
    const std::string placement = PlacementOrDefault(requested);
    if (!s_.AdProvider) return Engine::Task<AdWatchResult>::FromResult(AdWatchResult::NotAvailable);
    if (s_.SignalBus) s_.SignalBus->TryFire(RewardedAdStarted{placement});
    return RecordWhenDone<RewardedAdWatched>(s_.AdProvider->ShowRewardedAd(placement),
                                             {s_.AdsInfoProvider, s_.SignalBus}, placement,
                                             AdFormat::Rewarded);
}

void Advertiser::ShowBanner(int level) {
    if (level >= s_.AdsConfig->LevelToShowBanner) {
        ShowBanner();
        return;
    }
    // Below the level the request is still signalled, marked as not allowed, and the provider is
    // not touched.
    if (s_.SignalBus) s_.SignalBus->TryFire(BannerRequested{kDefaultBannerPlacement, false});
}

void Advertiser::ShowBanner() {
    // The ignore list is not consulted for banners.
    const bool off = (s_.AdDisabler && s_.AdDisabler->ShouldDisableAds()) || !s_.AdsConfig->ShowBanner;
    if (s_.SignalBus) s_.SignalBus->TryFire(BannerRequested{kDefaultBannerPlacement, !off});
    if (off) return;
    if (s_.AdProvider) s_.AdProvider->ShowBanner();
    // Both signals follow within the same call, since a banner has no result to wait for. Banners
    // never enter the history, so they do not affect the capping.
    if (s_.SignalBus) {
        s_.SignalBus->TryFire(BannerStarted{kDefaultBannerPlacement});
        s_.SignalBus->TryFire(BannerWatched{kDefaultBannerPlacement});
    }
}

void Advertiser::HideBanner() {
    if (s_.AdProvider) s_.AdProvider->HideBanner();
}

void Advertiser::Start() {
    if (started_) return;
    // Set before the signal, so a handler that calls Start again returns at once instead of
    // starting the provider twice.
    started_ = true;
    if (s_.SignalBus) s_.SignalBus->TryFire(AdsInitializationStart{});
    if (!s_.AdProvider) return;
    // The switch governs only the provider's start; the relays and the watch are set up either
    // way.
    if (s_.InitializationAvailability->IsAvailable()) s_.AdProvider->Start();
    // The relays pass the provider's events on through the facade's own, so listeners need not
    // know the provider. Their connections are declared after those events and so are destroyed
    // before them.
    rewardedRelay_ = s_.AdProvider->RewardedAdAvailabilityChanged().Subscribe(
        [this](bool available) { rewardedChanged_.Invoke(available); });
    interstitialRelay_ = s_.AdProvider->InterstitialAdAvailabilityChanged().Subscribe(
        [this](bool available) { interstitialChanged_.Invoke(available); });
    revenueRelay_ = s_.AdProvider->RevenueReceived().Subscribe(
        [this](const AdRevenueInfo& info) { revenueReceived_.Invoke(info); });
    // Taken before the first pass, so a video that is already loaded is not announced as a change.
    rememberedRewarded_ = HasRewardedVideos();
    // The first pass runs at once.
    WatchPass();
}

void Advertiser::Tick() {
    if (!started_) return;
    untilNextPass_ -= s_.World ? s_.World->time().deltaTime() : 1.0;
    // The tolerance absorbs rounding: ten ticks of 0.1 leave about 1.4e-16 of the second, which
    // would otherwise cost one more tick.
    if (untilNextPass_ > 1e-9) return;
    WatchPass();
}

void Advertiser::WatchPass() {
    // Set afresh instead of added to, so a 3-second frame brings one pass, not three in a row.
    untilNextPass_ = 1.0;
    const bool rewarded = HasRewardedVideos();
    // Compares with the last polled state, so a change is announced even if the provider raised no
    // event for it.
    if (rewarded != rememberedRewarded_) {
        rememberedRewarded_ = rewarded;
        rewardedChanged_.Invoke(rewarded);
    }
    // A banner already on screen goes within about a second of ads being disabled.
    if (s_.AdDisabler && s_.AdDisabler->ShouldDisableAds()) HideBanner();
}

}  // namespace Bowfolk
