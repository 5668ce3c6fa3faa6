#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/connection.h"
#include "engine/di/fwd.h"
#include "engine/log/log.h"
#include "framework/boot/module_installer.h"
#include "services/ads_analytics/analytics/analytic_events_router.h"
#include "services/ads_analytics/contracts/ad_revenue_info.h"

namespace Platform {
class IAppsFlyer;
}
namespace Bowfolk {
class IAdvertiser;
}

namespace Bowfolk::AppsFlyerAdRevenue {

// Passes each paid impression to AppsFlyer as an ad revenue record (served by the record's
// network, mediated by AppLovin MAX). A revenue that is no amount or below zero is one warning and
// is not reported; a currency that is no three-letter code goes as USD, the mediation's own.
class AdRevenueAnalytics final : public Thornvale::Analytics::EventRouters::AnalyticEventsRouter {
public:
    explicit AdRevenueAnalytics(Engine::Injector& injector);
    AdRevenueAnalytics(std::shared_ptr<IAdvertiser> advertiser,
                       std::shared_ptr<Platform::IAppsFlyer> appsFlyer);
    ~AdRevenueAnalytics() override;

    void OnRevenueReceived(const AdRevenueInfo& info);
    // The engine's log lines for the native log bridge: only the text is passed on, from any thread.
    static void OnLogMessageReceived(std::string_view text, std::string_view stackTrace,
                                     Engine::LogLevel type);

    std::shared_ptr<IAdvertiser> Advertiser;

protected:
    // The revenue only: this engine raises no notification of its log lines, and the bridge they
    // would go to does nothing on Android.
    void Subscribe() override;
    void Unsubscribe() override;

private:
    std::shared_ptr<Platform::IAppsFlyer> appsFlyer_;
    Engine::Connection revenue_;
};

// The connector's module: AdRevenueAnalytics, initialised and disposed by the container.
class AppsflyerAdRevenueConnectorInstaller final : public Thornvale::Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
    Thornvale::Core::Priority priority() const override { return Thornvale::Core::Priority::Low; }
};

}  // namespace Bowfolk::AppsFlyerAdRevenue
