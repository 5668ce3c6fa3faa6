// Listing the layer's modules in a function the program calls keeps them in the program when the
// layer is linked as a static library.
#include "services/ads_analytics/ads_analytics_registration.h"

#include "engine/scene/component_registry.h"
#include "framework/boot/module_catalog.h"
#include "framework/boot/module_order.h"
#include "services/ads_analytics/ads/ads_installer.h"
#include "services/ads_analytics/ads/fake/fake_ads_installer.h"
#include "services/ads_analytics/ads/fake/fake_ads_window.h"
#include "services/ads_analytics/ads/max/app_lovin_max_ads_installer.h"
#include "services/ads_analytics/analytics/ad_revenue_analytics.h"
#include "services/ads_analytics/analytics/analytics_installers.h"
#include "services/ads_analytics/analytics/bowfolk_analytics_installer.h"
#include "services/ads_analytics/analytics/bowfolk_firebase_installer.h"

namespace Bowfolk {

void RegisterAdsAnalyticsModules(Thornvale::Core::ModuleCatalog& catalog) {
    namespace Order = Thornvale::Core::ModuleOrder;
    catalog.Add<Thornvale::Ads::Max::AppLovinMaxAdsInstaller>(Order::AppLovinMaxAdsInstaller);
    catalog.Add<Thornvale::Ads::Fake::FakeAdsInstaller>(Order::FakeAdsInstaller);
    catalog.Add<Thornvale::Ads::AdsInstaller>(Order::AdsInstaller);
    catalog.Add<Analytics::BowfolkAnalyticsInstaller>(Order::BowfolkAnalyticsInstaller);
    // The analytics facade and the modules of its four services.
    catalog.Add<Thornvale::Analytics::AnalyticsInstaller>(Order::AnalyticsInstaller);
    catalog.Add<Thornvale::Analytics::AppMetrica::AppMetricaAnalyticsInstaller>(
        Order::AppMetricaAnalyticsInstaller);
    catalog.Add<Thornvale::Analytics::Facebook::FacebookAnalyticsInstaller>(
        Order::FacebookAnalyticsInstaller);
    catalog.Add<Thornvale::Analytics::Appsflyer::AppsFlyerAnalyticsInstaller>(
        Order::AppsFlyerAnalyticsInstaller);
    catalog.Add<Thornvale::Analytics::Debug::DebugAnalyticsInstaller>(Order::DebugAnalyticsInstaller);
    // Firebase's start-up and revenue report, and every ad revenue to AppsFlyer.
    catalog.Add<BowfolkFirebaseInstaller>(Order::BowfolkFirebaseInstaller);
    catalog.Add<AppsFlyerAdRevenue::AppsflyerAdRevenueConnectorInstaller>(
        Order::AppsflyerAdRevenueConnectorInstaller);
}

void RegisterAdsAnalyticsComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Thornvale::Ads::Fake::FakeAdsWindow>();
    registry.Register<Thornvale::Ads::Fake::FakeBanner>();
    registry.Register<Thornvale::Analytics::Appsflyer::AppsFlyerTrackerCallbacks>();
}

}  // namespace Bowfolk
