#include "services/ads_analytics/analytics/bowfolk_analytics_installer.h"

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/lifecycle_interfaces.h"
#include "services/ads_analytics/analytics/af_uninstall_tracker.h"
#include "services/ads_analytics/analytics/analytics_game_event_tracker.h"
#include "services/ads_analytics/analytics/analytics_stand_in_bindings.h"
#include "services/ads_analytics/analytics/game_analytics_event_router.h"
#include "services/ads_analytics/analytics/offer_analytics_tracker.h"
#include "services/ads_analytics/analytics/popup_analytics_tracker.h"
#include "services/ads_analytics/analytics/slingshot_analytics_event_router.h"

namespace Bowfolk::Analytics {

void BowfolkAnalyticsInstaller::InstallBindings(Engine::DiContainer& container) {
    // The one tracker of game events, also where the start-up's test groups report.
    container.Bind<Thornvale::Analytics::AnalyticsGameEventTracker, IAnalyticsGameEventTracker>()
        .To<Thornvale::Analytics::AnalyticsGameEventTracker>()
        .AsSingle();
    container.Bind<OfferAnalyticsTracker, IOfferAnalytics, Engine::IInitializable, Engine::IDisposable>()
        .To<OfferAnalyticsTracker>()
        .AsSingle();
    container.Bind<PopupAnalyticsTracker, IPopupAnalytics>().To<PopupAnalyticsTracker>().AsSingle();
    // The game's signals become analytics events; its tutorial waits are tested once a frame.
    container.Bind<GameAnalyticsEventRouter, Engine::IInitializable, Engine::IDisposable, Engine::ITickable>()
        .To<GameAnalyticsEventRouter>()
        .AsSingle();
    // The slingshot mode's signals; it reads the flying attempt's distance once a frame.
    container
        .Bind<SlingshotAnalyticsEventRouter, Engine::IInitializable, Engine::IDisposable, Engine::ITickable>()
        .To<SlingshotAnalyticsEventRouter>()
        .AsSingle();
    // Messaging's push tokens to AppsFlyer; Messaging comes with the Firebase module, or from here
    // when that module is not installed.
    Thornvale::Analytics::BindFirebaseStandIns(container);
    container.Bind<AfUninstallTracker>().To<AfUninstallTracker>().AsSingle();
}

std::shared_ptr<Thornvale::Core::IModuleInitializer> BowfolkAnalyticsInstaller::moduleInitializer() {
    return std::make_shared<Initializer>();
}

void BowfolkAnalyticsInstaller::Initializer::Inject(Engine::Injector& injector) {
    AfUninstallTracker = injector.TryGet<::Bowfolk::Analytics::AfUninstallTracker>();
}

Engine::Task<void> BowfolkAnalyticsInstaller::Initializer::Prepare() {
    if (AfUninstallTracker) AfUninstallTracker->Prepare();
    // Done at once: a frame more of start-up would move where a seeded run's shared draws fall.
    return Engine::Task<void>::CompletedTask();
}

}  // namespace Bowfolk::Analytics
