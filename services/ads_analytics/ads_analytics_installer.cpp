#include "services/ads_analytics/ads_analytics_installer.h"

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/io/data_directory.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "platform/ads/advertiser_stand_in.h"
#include "services/ads_analytics/ads/ad_capping.h"
#include "services/ads_analytics/ads/ad_disabler.h"
#include "services/ads_analytics/ads/ads_info_provider.h"
#include "services/ads_analytics/ads/advertiser.h"
#include "services/ads_analytics/analytics/offer_analytics_tracker.h"
#include "services/ads_analytics/analytics/popup_analytics_tracker.h"
#include "services/ads_analytics/contracts/ad_signals.h"

namespace Bowfolk {

namespace {

// Prefers the bound data directory, then the folder of the prefs file; the result is an empty path
// when neither is bound.
std::filesystem::path DataDirectoryOf(Engine::Injector& injector) {
    if (auto directory = injector.TryGet<Engine::DataDirectory>()) return directory->root();
    if (auto prefs = injector.TryGet<Engine::Prefs>()) return prefs->file().parent_path();
    return {};
}

}  // namespace

void AdsAnalyticsInstaller::InstallBindings(Engine::DiContainer& container) {
    Engine::SignalBus& bus = container.signalBus();
    // Each signal is declared only if nobody has done so on this bus, so this installer can share
    // a container with another that declares them.
    if (!bus.IsDeclared<RewardedAdStarted>()) bus.DeclareSignal<RewardedAdStarted>();
    if (!bus.IsDeclared<RewardedAdWatched>()) bus.DeclareSignal<RewardedAdWatched>();

    container.Bind<Platform::AdvertiserStandIn, Engine::IFixedTickable>()
        .FromMethod([](Engine::Injector& injector) {
            // The world is required here, while the data directory may come out empty.
            auto world = injector.Get<Engine::World>();
            const std::filesystem::path data = DataDirectoryOf(injector);
            return std::make_shared<Platform::AdvertiserStandIn>(
                *world,
                Platform::AdvertiserStandIn::LoadSettings(world->GetOrCreateSystem<Engine::AssetStore>(),
                                                          data),
                data);
        })
        .AsSingle();
    container.Bind<AdsInfoProvider, IAdsInfoProvider>()
        .FromMethod([](Engine::Injector& injector) {
            // The record runs on the world's shared clock, so its times follow that clock and not
            // one of its own.
            return std::make_shared<AdsInfoProvider>(injector.Get<Engine::World>()->sharedClock());
        })
        .AsSingle();
    container.Bind<IAdCapping, AdCapping>()
        .FromMethod([](Engine::Injector& injector) {
            // The interval is read once, when the capping is created.
            return std::make_shared<AdCapping>(
                injector.Get<AdsInfoProvider>(),
                injector.Get<Platform::AdvertiserStandIn>()->settings().cappingSeconds);
        })
        .AsSingle();
    container.Bind<IAdDisabler, AdDisabler>()
        .FromMethod([](Engine::Injector& injector) {
            // Prefs are optional: the disabler is created even when none are bound, and then
            // receives a null pointer.
            return std::make_shared<AdDisabler>(injector.TryGet<Engine::Prefs>());
        })
        .AsSingle();
    container.Bind<IAdvertiser, Advertiser>().To<Advertiser>().AsSingle();
    container.Bind<OfferAnalyticsTracker, IOfferAnalytics>().To<OfferAnalyticsTracker>().AsSingle();
    container.Bind<PopupAnalyticsTracker, IPopupAnalytics>().To<PopupAnalyticsTracker>().AsSingle();
}

}  // namespace Bowfolk
