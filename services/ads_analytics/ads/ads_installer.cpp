/*
 * Wires the advertising services into the container and supplies the boot step that sets them
 * running. InstallBindings declares the signals and registers how each service is built. The
 * initializer's Inject then collects what it needs, leaving null whatever is not bound, and
 * Prepare works with what it got. Prepare keeps an order: configured switches first, then the
 * facade's start, then the debug entries, which read the switches for their defaults.
 */
#include "services/ads_analytics/ads/ads_installer.h"

#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/routines/tasks.h"
#include "framework/boot/i_late_initializable.h"
#include "framework/tools/debug/debug_options_router.h"
#include "persistence/game_configs/ads_config.h"
#include "platform/ads/advertiser_stand_in.h"
#include "services/ads_analytics/ads/ad_availability.h"
#include "services/ads_analytics/ads/ad_capping.h"
#include "services/ads_analytics/ads/ad_disabler.h"
#include "services/ads_analytics/ads/ads_info_provider.h"
#include "services/ads_analytics/ads/advertiser.h"
#include "services/ads_analytics/contracts/ad_signals.h"

namespace Thornvale::Ads {

namespace {

// Checks first, so a signal already declared on this bus is left alone.
template <typename Signal>
void Declare(Engine::SignalBus& bus) {
    if (!bus.IsDeclared<Signal>()) bus.DeclareSignal<Signal>();
}

}  // namespace

void AdsInstaller::InstallBindings(Engine::DiContainer& container) {
    using namespace ::Bowfolk;
    Engine::SignalBus& bus = container.signalBus();
    Declare<RewardedAdWatched>(bus);
    Declare<RewardedAdRequested>(bus);
    Declare<RewardedAdStarted>(bus);
    Declare<InterstitialAdWatched>(bus);
    Declare<InterstitialAdStarted>(bus);
    Declare<InterstitialAdRequested>(bus);
    Declare<BannerRequested>(bus);
    Declare<BannerStarted>(bus);
    Declare<BannerWatched>(bus);
    Declare<AdsInitializationStart>(bus);

    // ITickable belongs in this list because the facade's availability watch advances only in
    // Tick.
    container.Bind<Advertiser, IAdvertiser, IAdEventTracker, Engine::ITickable>().To<Advertiser>().AsSingle();
    // Bound as ILateInitializable as well, since a bought no-ads whose source was lost is put back
    // in LateInitialize, not in the constructor.
    container.Bind<AdDisabler, IAdDisabler, Core::ILateInitializable>().To<AdDisabler>().AsSingle();
    // Built by a method because the constructor takes a clock, not an injector.
    container.Bind<IAdsInfoProvider, AdsInfoProvider>()
        .FromMethod([](Engine::Injector& injector) {
            return std::make_shared<AdsInfoProvider>(injector.Get<Engine::World>()->sharedClock());
        })
        .AsSingle();
    container.Bind<IAdCapping, AdCapping>()
        .FromMethod([](Engine::Injector& injector) {
            // The stand-in mediation's cappingSeconds, when its settings give one, is a developer's
            // replacement of the global capping for the run.
            std::optional<float> global;
            // cappingGiven is tested rather than the value, so a given 0 still counts: it lifts
            // the global capping for the run, while placements with their own entry keep theirs.
            // Otherwise the optional stays empty and the configured capping applies.
            if (auto standIn = injector.TryGet<Platform::AdvertiserStandIn>();
                standIn && standIn->settings().cappingGiven)
                global = standIn->settings().cappingSeconds;
            // The history is asked for with Get, the config with TryGet, because AdCapping
            // replaces a null config with the defaults.
            return std::make_shared<AdCapping>(injector.Get<IAdsInfoProvider>(), injector.TryGet<AdsConfig>(),
                                               global);
        })
        .AsSingle();
    container.Bind<IInterstitialAvailability, InterstitialAvailability>()
        .To<InterstitialAvailability>()
        .AsSingle();
    container.Bind<IRewardedAvailability, RewardedAvailability>().To<RewardedAvailability>().AsSingle();
    container.Bind<IAdsInitializationAvailability, AdsInitializationAvailability>()
        .To<AdsInitializationAvailability>()
        .AsSingle();
}

std::shared_ptr<Core::IModuleInitializer> AdsInstaller::moduleInitializer() {
    return std::make_shared<Initializer>();
}

void AdsInstaller::Initializer::Inject(Engine::Injector& injector) {
    Advertiser = injector.TryGet<::Bowfolk::IAdvertiser>();
    DebugOptionsRouter = injector.TryGet<DebugPanel::DebugOptionsRouter>();
    InterstitialsAvailability = injector.TryGet<::Bowfolk::IInterstitialAvailability>();
    RewardedAvailability = injector.TryGet<::Bowfolk::IRewardedAvailability>();
    Config = injector.TryGet<AdsConfig>();
    // Only a raw pointer is kept, so the world has to outlive the wait at the end of Prepare.
    if (auto world = injector.TryGet<Engine::World>()) world_ = world.get();
}

Engine::Task<void> AdsInstaller::Initializer::Prepare() {
    using namespace DebugPanel;
    // Lives in the coroutine's frame, so the reference below stays valid across the co_await.
    const AdsConfig defaults;
    const AdsConfig& config = Config ? *Config : defaults;
    // Both switches start off, so without this step no interstitial would pass the facade's check
    // and rewarded shows would end Disabled.
    if (InterstitialsAvailability) InterstitialsAvailability->ApplyDefault(config.InterstitialEnabled);
    if (RewardedAvailability) RewardedAvailability->ApplyDefault(config.RewardedEnabled);
    if (Advertiser) Advertiser->Start();
    if (DebugOptionsRouter) {
        auto interstitials = std::make_shared<ToggleOption>();
        interstitials->Name = kInterstitialsToggle;
        // Read after ApplyDefault, so the toggle opens on the configured value; with no switch
        // bound it shows off.
        interstitials->Default = InterstitialsAvailability && InterstitialsAvailability->IsAvailable();
        interstitials->Saveable = false;
        // Captures the switch itself rather than this, so the option keeps working after the
        // initializer is gone.
        interstitials->OnValueChanged = [sw = InterstitialsAvailability](bool value) {
            if (sw) sw->Toggle(value);
        };
        DebugOptionsRouter->AddOption(interstitials);

        auto rewarded = std::make_shared<ToggleOption>();
        rewarded->Name = kRewardedToggle;
        rewarded->Default = RewardedAvailability && RewardedAvailability->IsAvailable();
        rewarded->Saveable = false;
        rewarded->OnValueChanged = [sw = RewardedAvailability](bool value) {
            if (sw) sw->Toggle(value);
        };
        DebugOptionsRouter->AddOption(rewarded);

        auto banner = std::make_shared<InvokableOption>();
        banner->Name = kBannerGroup;
        // Held weakly so that the debug entries do not keep the facade alive; once it is gone the
        // buttons do nothing.
        std::weak_ptr<::Bowfolk::IAdvertiser> weak = Advertiser;
        banner->InvocationsList.emplace_back("Show banner", [weak] {
            if (auto ads = weak.lock()) ads->ShowBanner();
        });
        banner->InvocationsList.emplace_back("Hide banner", [weak] {
            if (auto ads = weak.lock()) ads->HideBanner();
        });
        DebugOptionsRouter->AddOption(banner);

        auto shows = std::make_shared<InvokableOption>();
        shows->Name = kShowGroup;
        shows->InvocationsList.emplace_back("Show inter", [weak] {
            auto ads = weak.lock();
            // Asks before showing, as game code does, because ShowInterstitialAd does not check
            // the capping itself. The result can be dropped: the facade records the ad and fires
            // its signal on its own.
            if (ads && ads->HasInterstitialAndNotCapped(std::string("TestInter")))
                ads->ShowInterstitialAd("TestInter").Forget();
        });
        shows->InvocationsList.emplace_back("Show rewarded", [weak] {
            auto ads = weak.lock();
            // Also true while rewarded ads are suppressed; the show then ends Disabled with no ad
            // on screen.
            if (ads && ads->HasRewardedVideoAndNotCapped("TestRewarded"))
                ads->ShowRewardedAd("TestRewarded").Forget();
        });
        DebugOptionsRouter->AddOption(shows);
    }
    // Everything above is done before this wait, so with no world the step just ends a frame
    // earlier.
    if (world_) {
        Engine::Task<void> frame = Engine::Tasks::NextFrame(*world_);
        co_await frame;
    }
}

}  // namespace Thornvale::Ads
