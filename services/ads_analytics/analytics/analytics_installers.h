#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/scene/component_registry.h"
#include "framework/boot/module_installer.h"
#include "platform/analytics/apps_flyer.h"
#include "services/ads_analytics/analytics/analytics_services_settings.h"

namespace Engine {
class World;
class SignalBus;
}  // namespace Engine
namespace Platform {
class IAppMetrica;
class IAppsFlyer;
class IFacebookSdk;
}  // namespace Platform

namespace Thornvale::Analytics {

// The facade's module: Analytics as the one IAnalytics, and the start-up's lock and unlock steps.
class AnalyticsInstaller final : public Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Thornvale::Analytics

namespace Thornvale::Analytics::AppMetrica {

// AppMetrica: its settings, the SDK (here its stand-in, tracing to trace/appmetrica.jsonl) and
// its platform; the initialiser activates the SDK during module initialisation.
class AppMetricaAnalyticsInstaller final : public Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
    Core::Priority priority() const override { return Core::Priority::Highest; }
    std::shared_ptr<Core::IModuleInitializer> moduleInitializer() override;

    // Activates AppMetrica and waits, a frame at a time, until it reports itself activated, for
    // at most kActivationTimeoutSeconds of real time: an SDK that never answers costs the start-up
    // those seconds and one error, never the start-up itself.
    class Initializer final : public Core::IModuleInitializer {
    public:
        static constexpr double kActivationTimeoutSeconds = 10.0;
        // Seconds of real time since some fixed point.
        using Clock = std::function<double()>;

        void Inject(Engine::Injector& injector) override;
        Engine::Task<void> Prepare() override;

        std::shared_ptr<Settings::AppMetricaSettings> Settings;
        std::shared_ptr<Engine::SignalBus> SignalBus;
        std::shared_ptr<Platform::IAppMetrica> Sdk;
        // The world's real-time clock unless a test gives its own.
        Clock RealTime;

    private:
        Engine::World* world_ = nullptr;
    };
};

}  // namespace Thornvale::Analytics::AppMetrica

namespace Thornvale::Analytics::Appsflyer {

// Receives AppsFlyer's attribution answers and writes each to the SDK's own debug log; it lives
// on the scene object "AppsFlyerObject", kept across scene loads.
class AppsFlyerTrackerCallbacks final : public Engine::Component {
public:
    BOWFOLK_COMPONENT(AppsFlyerTrackerCallbacks)

    void SetSdk(std::shared_ptr<Platform::IAppsFlyer> sdk) { sdk_ = std::move(sdk); }
    // The listener handed to the SDK: it does nothing once this component is gone.
    Platform::AppsFlyerConversionListener Listener();

    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);

private:
    void Log(const char* method, const std::string& text);
    std::shared_ptr<Platform::IAppsFlyer> sdk_;
};

// AppsFlyer: its settings, the SDK (stand-in, trace/appsflyer.jsonl) and its platform; the
// initialiser starts the SDK with the callbacks object.
class AppsFlyerAnalyticsInstaller final : public Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
    std::shared_ptr<Core::IModuleInitializer> moduleInitializer() override;

    // Starts AppsFlyer. A failing SDK is one error and the start-up goes on: an error escaping
    // here would stop the module-initialisation step, and with it the start-up, for good.
    class Initializer final : public Core::IModuleInitializer {
    public:
        void Inject(Engine::Injector& injector) override;
        Engine::Task<void> Prepare() override;

        std::shared_ptr<Settings::AppsFlyerSettings> Settings;
        std::shared_ptr<Engine::SignalBus> SignalBus;
        std::shared_ptr<Platform::IAppsFlyer> Sdk;

    private:
        Engine::World* world_ = nullptr;
    };
};

}  // namespace Thornvale::Analytics::Appsflyer

namespace Thornvale::Analytics::Facebook {

// Facebook's SDK reported the user id of its current access token.
struct FacebookIdReceived {
    std::string UserId;
};
// Facebook's SDK has initialised.
struct FacebookInitialized {};

// Facebook, on phones only: its settings, the SDK (stand-in, trace/facebook.jsonl), its platform
// and its two signals; the initialiser starts the SDK and does not wait for it.
class FacebookAnalyticsInstaller final : public Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
    Core::Priority priority() const override { return Core::Priority::High; }
    Core::PlatformType supportedPlatformType() const override { return Core::PlatformType::Mobile; }
    std::shared_ptr<Core::IModuleInitializer> moduleInitializer() override;

    class Initializer final : public Core::IModuleInitializer {
    public:
        void Inject(Engine::Injector& injector) override;
        Engine::Task<void> Prepare() override;

        std::shared_ptr<FacebookSettings> Settings;
        std::shared_ptr<Engine::SignalBus> SignalBus;
        std::shared_ptr<Platform::IFacebookSdk> Sdk;

    private:
        Engine::World* world_ = nullptr;
    };
};

}  // namespace Thornvale::Analytics::Facebook

namespace Thornvale::Analytics::Debug {

// The debug platform, in every build: every event as a log line.
class DebugAnalyticsInstaller final : public Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Thornvale::Analytics::Debug
