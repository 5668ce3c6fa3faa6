#include "services/ads_analytics/analytics/bowfolk_analytics_installer.h"

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/lifecycle_interfaces.h"
#include "services/ads_analytics/analytics/analytics_game_event_tracker.h"
#include "services/ads_analytics/analytics/game_analytics_event_router.h"
#include "services/ads_analytics/analytics/offer_analytics_tracker.h"
#include "services/ads_analytics/analytics/popup_analytics_tracker.h"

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
    // The other routers come with their issues:
    // SlingshotAnalyticsEventRouter, AdRevenueAnalytics and the Firebase start-up ("Slingshot
    // analytics, Firebase start-up").
}

}  // namespace Bowfolk::Analytics
