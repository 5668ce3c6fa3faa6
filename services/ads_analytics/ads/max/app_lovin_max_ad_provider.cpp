/*
 * Drives interstitial, rewarded and banner ads through the mediation SDK's callbacks. Start
 * initializes the SDK, whose initialized event sets up each format that has a unit id: handlers
 * first, then the first load or the banner's creation. Show parks one completion source in
 * currentlyShownAd_, shared by both full-screen formats, and the hidden or failed callbacks
 * complete it through Finish. Failed loads queue a delayed reload that Tick counts down, while a
 * hidden ad or a failed display requests the next load directly.
 */
#include "services/ads_analytics/ads/max/app_lovin_max_ad_provider.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/boot/startup_signals.h"

namespace Thornvale::Ads::Max {

using ::Bowfolk::AdFormat;
using ::Bowfolk::AdWatchResult;

namespace {

// An ad as the log names it: never by its unit id, which belongs to the deployment.
std::string Describe(const Platform::MaxAdInfo& info) {
    // For example "placement 'shop', network X".
    return "placement '" + info.Placement + "', network " + info.NetworkName;
}

std::string Describe(const Platform::MaxErrorInfo& error) {
    return std::to_string(error.Code) + " " + error.Message;
}

}  // namespace

// sdk is dereferenced without a check everywhere, so it must not be null. signalBus and world may
// be: without a bus no startup step is signalled, and without a world the queued reloads never
// count down.
AppLovinMaxAdProvider::AppLovinMaxAdProvider(std::shared_ptr<const AppLovinMaxSettings> settings,
                                             std::shared_ptr<Platform::IMaxSdk> sdk,
                                             std::shared_ptr<Engine::SignalBus> signalBus,
                                             Engine::World* world)
    : settings_(std::move(settings)), sdk_(std::move(sdk)), signalBus_(std::move(signalBus)), world_(world) {
    if (!settings_) settings_ = std::make_shared<AppLovinMaxSettings>();
}

AppLovinMaxAdProvider::AppLovinMaxAdProvider(Engine::Injector& injector)
    : AppLovinMaxAdProvider(injector.TryGet<AppLovinMaxSettings>(), injector.Get<Platform::IMaxSdk>(),
                            injector.TryGet<Engine::SignalBus>(), injector.TryGet<Engine::World>().get()) {}

// The flag is raised at the end of the format's setup, so a format with an empty unit id reports
// false without the SDK being asked about that id.
bool AppLovinMaxAdProvider::HasInterstitialVideos() const {
    return sdk_->IsInitialized() && interstitialInitialized_ &&
           sdk_->IsInterstitialReady(interstitialAdUnitId_);
}

bool AppLovinMaxAdProvider::HasRewardedVideos() const {
    return sdk_->IsInitialized() && rewardedInitialized_ && sdk_->IsRewardedAdReady(rewardedAdUnitId_);
}

// Only the first call has an effect. The ids are copied here, and later loads, shows and reloads
// use these copies rather than the settings.
void AppLovinMaxAdProvider::Start() {
    if (started_) return;
    started_ = true;
    sdkKey_ = settings_->SdkKey;
    interstitialAdUnitId_ = settings_->InterstitialAdUnitId();
    rewardedAdUnitId_ = settings_->RewardedAdUnitId();
    bannerAdUnitId_ = settings_->BannerAdUnitId();
    if (signalBus_) signalBus_->TryFire(::Bowfolk::TechnicalStepStart(stepName));
    // Subscribed before InitializeSdk, so the event is not missed even if the SDK raises it during
    // that call.
    subscriptions_.push_back(sdk_->Callbacks().OnSdkInitializedEvent.Subscribe(
        [this](const Platform::MaxSdkConfiguration&) { OnSdkInitialized(); }));
    sdk_->SetSdkKey(sdkKey_);
    sdk_->InitializeSdk();
}

void AppLovinMaxAdProvider::OnSdkInitialized() {
    SetUpInterstitials();
    SetUpRewarded();
    SetUpBanner();
    // Fired even when a format was skipped for its empty unit id, so the startup step still
    // finishes.
    if (signalBus_) signalBus_->TryFire(::Bowfolk::TechnicalStepFinish(stepName));
}

void AppLovinMaxAdProvider::SetUpInterstitials() {
    if (interstitialAdUnitId_.empty()) {
        Engine::Log::Warning("Interstitial AdUnitId Is Empty");
        return;
    }
    auto& c = sdk_->Callbacks().Interstitial;
    subscriptions_.push_back(c.OnAdLoadedEvent.Subscribe([this](const Platform::MaxAdInfo& info) {
        Engine::Log::Info("Interstitial is loaded: {}", Describe(info));
        if (!interstitialChanged_.empty()) interstitialChanged_.Invoke(HasInterstitialVideos());
        // A successful load ends the back-off: the next failure waits 2 seconds again.
        attemptLoadInterstitial_ = 0;
    }));
    subscriptions_.push_back(
        c.OnAdLoadFailedEvent.Subscribe([this](const std::string&, const Platform::MaxErrorInfo& error) {
            // Logs a fixed phrase in place of the unit id that the callback passes.
            Engine::Log::Warning("Failed to load interstitial: {}. Error: {}", "the interstitial unit",
                                 Describe(error));
            // Only a pending interstitial ends here: a rewarded ad on screen is not this load's.
            if (currentlyShownAd_ && currentlyShownFormat_ == AdFormat::Interstitial)
                Finish(AdWatchResult::NotAvailable);
            else if (!interstitialChanged_.empty())
                interstitialChanged_.Invoke(HasInterstitialVideos());
            // Incremented before the call, so the first failure is attempt 1.
            ScheduleReload(false, ++attemptLoadInterstitial_);
        }));
    subscriptions_.push_back(c.OnAdDisplayFailedEvent.Subscribe(
        [this](const Platform::MaxAdInfo& info, const Platform::MaxErrorInfo& error) {
            Engine::Log::Warning("Failed to display interstitial: {}. Error: {}", Describe(info),
                                 Describe(error));
            sdk_->LoadInterstitial(interstitialAdUnitId_);
            Finish(AdWatchResult::Closed);
        }));
    subscriptions_.push_back(c.OnAdHiddenEvent.Subscribe([this](const Platform::MaxAdInfo& info) {
        Engine::Log::Info("Interstitial is dismissed: {}", Describe(info));
        sdk_->LoadInterstitial(interstitialAdUnitId_);
        // Interstitials have no reward event, so a Closed that no click has changed means the ad
        // was seen through: Closed becomes Watched, Clicked stays Clicked.
        const AdWatchResult result =
            watchResult_ == AdWatchResult::Closed ? AdWatchResult::Watched : watchResult_;
        Finish(result);
        // watchResult_ is shared with rewarded ads, so it goes back to Closed before the next
        // show.
        watchResult_ = AdWatchResult::Closed;
    }));
    subscriptions_.push_back(c.OnAdClickedEvent.Subscribe([this](const Platform::MaxAdInfo& info) {
        Engine::Log::Info("Interstitial is clicked: {}", Describe(info));
        // Kept until the hidden event, which delivers it as the show's result.
        watchResult_ = AdWatchResult::Clicked;
    }));
    subscriptions_.push_back(c.OnAdRevenuePaidEvent.Subscribe(
        [this](const Platform::MaxAdInfo& info) { Revenue(info, AdFormat::Interstitial); }));
    // Requested after the subscriptions, so that the handlers see the outcome of the very first
    // load.
    sdk_->LoadInterstitial(interstitialAdUnitId_);
    interstitialInitialized_ = true;
}

// Builds a rewarded result over several events: displayed clears the click mark, clicked sets it,
// the reward picks the result, and hidden delivers it. A failed load leaves a pending show alone,
// unlike the interstitial handler.
void AppLovinMaxAdProvider::SetUpRewarded() {
    if (rewardedAdUnitId_.empty()) {
        Engine::Log::Warning("Rewarded AdUnitId Is Empty");
        return;
    }
    auto& c = sdk_->Callbacks().Rewarded;
    subscriptions_.push_back(c.OnAdLoadedEvent.Subscribe([this](const Platform::MaxAdInfo& info) {
        Engine::Log::Info("Rewarded is loaded: {}", Describe(info));
        if (!rewardedChanged_.empty()) rewardedChanged_.Invoke(HasRewardedVideos());
        attemptLoadRewarded_ = 0;
    }));
    subscriptions_.push_back(c.OnAdLoadFailedEvent.Subscribe([this](const std::string&,
                                                                    const Platform::MaxErrorInfo& error) {
        Engine::Log::Warning("Failed to load rewarded: {}. Error : {}", "the rewarded unit", Describe(error));
        rewardedClicked_ = false;
        ScheduleReload(true, ++attemptLoadRewarded_);
    }));
    subscriptions_.push_back(c.OnAdDisplayFailedEvent.Subscribe(
        [this](const Platform::MaxAdInfo&, const Platform::MaxErrorInfo& error) {
            Engine::Log::Warning("Failed to display rewarded: {}. Error : {}", "the rewarded unit",
                                 Describe(error));
            rewardedClicked_ = false;
            Finish(AdWatchResult::Closed);
            sdk_->LoadRewardedAd(rewardedAdUnitId_);
        }));
    subscriptions_.push_back(c.OnAdDisplayedEvent.Subscribe([this](const Platform::MaxAdInfo& info) {
        Engine::Log::Info("Rewarded is displayed: {}", Describe(info));
        // A click from an earlier ad must not count for this one.
        rewardedClicked_ = false;
    }));
    subscriptions_.push_back(c.OnAdClickedEvent.Subscribe([this](const Platform::MaxAdInfo& info) {
        Engine::Log::Info("Rewarded is clicked: {}", Describe(info));
        rewardedClicked_ = true;
    }));
    subscriptions_.push_back(c.OnAdHiddenEvent.Subscribe([this](const Platform::MaxAdInfo& info) {
        Engine::Log::Info("Rewarded is hidden: {}", Describe(info));
        // Closed before the reward stays Closed, clicked or not.
        Finish(watchResult_);
        // Without this reset, an ad closed early would report the reward of the one before it.
        watchResult_ = AdWatchResult::Closed;
        sdk_->LoadRewardedAd(rewardedAdUnitId_);
    }));
    subscriptions_.push_back(c.OnAdReceivedRewardEvent.Subscribe([this](const Platform::MaxAdInfo& info) {
        Engine::Log::Info("Reward is received: {}", Describe(info));
        // The click mark is read at the moment of the reward: a click followed by the reward gives
        // Clicked, while a click after the reward leaves the result at Watched.
        watchResult_ = rewardedClicked_ ? AdWatchResult::Clicked : AdWatchResult::Watched;
    }));
    subscriptions_.push_back(c.OnAdRevenuePaidEvent.Subscribe(
        [this](const Platform::MaxAdInfo& info) { Revenue(info, AdFormat::Rewarded); }));
    sdk_->LoadRewardedAd(rewardedAdUnitId_);
    rewardedInitialized_ = true;
}

// Banners have no show result to complete, so apart from revenue their handlers only log.
void AppLovinMaxAdProvider::SetUpBanner() {
    if (bannerAdUnitId_.empty()) {
        Engine::Log::Warning("Banner AdUnitId Is Empty");
        return;
    }
    auto& c = sdk_->Callbacks().Banner;
    subscriptions_.push_back(c.OnAdLoadedEvent.Subscribe(
        [](const Platform::MaxAdInfo& info) { Engine::Log::Info("Banner is loaded: {}", Describe(info)); }));
    subscriptions_.push_back(
        c.OnAdLoadFailedEvent.Subscribe([](const std::string&, const Platform::MaxErrorInfo& error) {
            Engine::Log::Warning("Failed to load banner: {}, Error : {}", "the banner unit", Describe(error));
        }));
    subscriptions_.push_back(c.OnAdClickedEvent.Subscribe(
        [](const Platform::MaxAdInfo& info) { Engine::Log::Info("Banner is clicked {}", Describe(info)); }));
    subscriptions_.push_back(c.OnAdCollapsedEvent.Subscribe([](const Platform::MaxAdInfo& info) {
        Engine::Log::Info("Banner is collapsed {}", Describe(info));
    }));
    subscriptions_.push_back(c.OnAdExpandedEvent.Subscribe(
        [](const Platform::MaxAdInfo& info) { Engine::Log::Info("Banner is expanded {}", Describe(info)); }));
    subscriptions_.push_back(c.OnAdRevenuePaidEvent.Subscribe(
        [this](const Platform::MaxAdInfo& info) { Revenue(info, AdFormat::Banner); }));
    sdk_->CreateBanner(bannerAdUnitId_, Platform::MaxBannerPosition::BottomCenter);
    sdk_->SetBannerBackgroundColor(bannerAdUnitId_, Platform::MaxColor{0.0f, 0.0f, 0.0f, 1.0f});
    // Opens the gate for ShowBanner and HideBanner, which need the banner created above.
    bannerInitialized_ = true;
}

Engine::Task<AdWatchResult> AppLovinMaxAdProvider::ShowInterstitialAd(const std::string& placement) {
    return Show(false, placement);
}

Engine::Task<AdWatchResult> AppLovinMaxAdProvider::ShowRewardedAd(const std::string& placement) {
    return Show(true, placement);
}

// Ends any show still pending, checks readiness, starts the ad and returns a task that Finish
// completes later. Only the interstitial path replaces a pending show without logging an error.
Engine::Task<AdWatchResult> AppLovinMaxAdProvider::Show(bool rewarded, const std::string& placement) {
    if (currentlyShownAd_) {
        if (rewarded)
            Engine::Log::Error(
                "ShowRewardedAd called, but currently shown ad is supposedly not over yet. Closing "
                "previous.");
        // The source is moved out and the slot emptied before completion, so code that resumes
        // inside TrySetResult and calls Show again does not find the old show still pending.
        auto previous = std::move(*currentlyShownAd_);
        currentlyShownAd_.reset();
        previous.TrySetResult(AdWatchResult::Closed);
    }
    // Checked after the previous show was closed, so that show ends even when the new one is not
    // available.
    if (!(rewarded ? HasRewardedVideos() : HasInterstitialVideos()))
        return Engine::Task<AdWatchResult>::FromResult(AdWatchResult::NotAvailable);
    if (rewarded)
        sdk_->ShowRewardedAd(rewardedAdUnitId_, placement, {});
    else
        sdk_->ShowInterstitial(interstitialAdUnitId_, placement, {});
    currentlyShownAd_.emplace();
    // Lets the interstitial load-failure handler tell whether the pending show is its own.
    currentlyShownFormat_ = rewarded ? AdFormat::Rewarded : AdFormat::Interstitial;
    // Taken before the listeners run: one that starts another show replaces currentlyShownAd_, and
    // this caller must still get the task of its own show.
    Engine::Task<AdWatchResult> task = currentlyShownAd_->task();
    if (rewarded) {
        if (!rewardedChanged_.empty()) rewardedChanged_.Invoke(HasRewardedVideos());
    } else if (!interstitialChanged_.empty()) {
        interstitialChanged_.Invoke(HasInterstitialVideos());
    }
    return task;
}

// Completes the pending show, if there is one, and reports the availability of both formats in
// either case. A callback that arrives with nothing pending therefore only refreshes the
// listeners.
void AppLovinMaxAdProvider::Finish(AdWatchResult result) {
    if (currentlyShownAd_) {
        // Emptied before completion, as in Show, so a caller that resumes here can start its next
        // ad without closing this one.
        auto shown = std::move(*currentlyShownAd_);
        currentlyShownAd_.reset();
        shown.TrySetResult(result);
    }
    RaiseAvailability();
}

void AppLovinMaxAdProvider::RaiseAvailability() {
    if (!rewardedChanged_.empty()) rewardedChanged_.Invoke(HasRewardedVideos());
    if (!interstitialChanged_.empty()) interstitialChanged_.Invoke(HasInterstitialVideos());
}

void AppLovinMaxAdProvider::ScheduleReload(bool rewarded, int attempt) {
    // Attempts 1, 2 and 3 wait 2, 4 and 8 seconds; attempt 5 reaches 32, and attempt 6 gives 64,
    // which maxDelay cuts to 32. Capping the exponent keeps the shift in range however long the
    // failures go on.
    const int exponent = std::min(attempt, 6);
    const int delay = std::min(1 << exponent, maxDelay);
    reloads_.push_back({rewarded, static_cast<double>(delay)});
}

void AppLovinMaxAdProvider::Tick() {
    if (reloads_.empty() || !world_) return;
    // Real time: the game's time scale does not slow the retries.
    const double dt = world_->time().unscaledDeltaTime();
    // Due entries are taken out of reloads_ before any load is requested: a load that fails at
    // once would call ScheduleReload and grow the vector while it was being iterated.
    std::vector<Reload> due;
    for (Reload& reload : reloads_) reload.remaining -= dt;
    // The tolerance lets a timer that rounding left just above zero fire on this tick instead of
    // the next.
    const auto ready = [](const Reload& r) { return r.remaining <= 1e-6; };
    // Copied before remove_if, which leaves the removed elements' values unspecified.
    std::copy_if(reloads_.begin(), reloads_.end(), std::back_inserter(due), ready);
    reloads_.erase(std::remove_if(reloads_.begin(), reloads_.end(), ready), reloads_.end());
    for (const Reload& reload : due) {
        if (reload.rewarded)
            sdk_->LoadRewardedAd(rewardedAdUnitId_);
        else
            sdk_->LoadInterstitial(interstitialAdUnitId_);
    }
}

// A call made before the banner is set up does nothing and is not remembered, so the caller has to
// ask again later.
void AppLovinMaxAdProvider::ShowBanner() {
    if (bannerInitialized_) sdk_->ShowBanner(bannerAdUnitId_);
}

void AppLovinMaxAdProvider::HideBanner() {
    if (bannerInitialized_) sdk_->HideBanner(bannerAdUnitId_);
}

void AppLovinMaxAdProvider::ShowMediationDebugger() {
    sdk_->ShowMediationDebugger();
}

// Shared by all three formats. The source name and currency are fixed, while the country code is
// read from the SDK's configuration at each paid impression.
void AppLovinMaxAdProvider::Revenue(const Platform::MaxAdInfo& info, AdFormat format) {
    OnRevenueReceived(::Bowfolk::AdRevenueInfo(
        "MAX", info.NetworkName, info.Placement, info.CreativeIdentifier, info.AdUnitIdentifier,
        info.NetworkPlacement, format, info.Revenue, "USD", sdk_->GetSdkConfiguration().CountryCode));
}

// Virtual, so a derived class can handle each paid impression; an override has to call this one if
// the event's listeners are still to hear of it.
void AppLovinMaxAdProvider::OnRevenueReceived(const ::Bowfolk::AdRevenueInfo& info) {
    if (!revenueReceived_.empty()) revenueReceived_.Invoke(info);
}

}  // namespace Thornvale::Ads::Max
