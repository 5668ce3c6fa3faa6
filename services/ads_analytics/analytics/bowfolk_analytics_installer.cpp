#include "services/ads_analytics/analytics/bowfolk_analytics_installer.h"

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "services/ads_analytics/analytics/offer_analytics_tracker.h"
#include "services/ads_analytics/analytics/popup_analytics_tracker.h"

namespace Bowfolk::Analytics {

void BowfolkAnalyticsInstaller::InstallBindings(Engine::DiContainer& container) {
    container.Bind<OfferAnalyticsTracker, IOfferAnalytics>().To<OfferAnalyticsTracker>().AsSingle();
    container.Bind<PopupAnalyticsTracker, IPopupAnalytics>().To<PopupAnalyticsTracker>().AsSingle();
}

}  // namespace Bowfolk::Analytics
