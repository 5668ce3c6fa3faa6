/*
 * Binds the analytics facade and the AppMetrica, AppsFlyer, Facebook and debug platforms into the
 * container, and starts the three SDKs during module initialisation. For an SDK, Inject gathers
 * what the container offers, leaving null what is absent, and Prepare, which must come after it,
 * hands that to a free coroutine. A missing SDK, or one that throws a std::exception there, ends
 * in a logged error. The waits differ: AppMetrica is polled until activated, AppsFlyer counts as
 * finished once its start call returns, and Facebook finishes in a callback.
 */
#include "services/ads_analytics/analytics/analytics_installers.h"

#include <exception>
#include <stdexcept>

#include "engine/assets/asset_store.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/io/data_directory.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/routines/owner.h"
#include "engine/routines/tasks.h"
#include "framework/boot/startup_signals.h"
#include "framework/boot/startup_steps/pending_startup_steps.h"
#include "framework/commands/binder_extensions.h"
#include "framework/commands/command_type.h"
#include "platform/analytics/analytics_stand_ins.h"
#include "services/ads_analytics/analytics/analytics.h"
#include "services/ads_analytics/analytics/analytics_platforms.h"
#include "services/ads_analytics/analytics/analytics_stand_in_bindings.h"
#include "services/ads_analytics/analytics/lock_analytics_command.h"

namespace Thornvale::Analytics {

namespace {

// Without a world there is no frame to wait for, so the task is already complete; the Prepare
// coroutines can await it whether or not a world was found.
Engine::Task<void> NextFrame(Engine::World* world) {
    if (!world) return Engine::Task<void>::CompletedTask();
    return Engine::Tasks::NextFrame(*world);
}

void Fire(const std::shared_ptr<Engine::SignalBus>& bus, const auto& signal) {
    if (bus) bus->TryFire(signal);
}

}  // namespace

void AnalyticsInstaller::InstallBindings(Engine::DiContainer& container) {
    container.Bind<Analytics, IAnalytics>().To<Analytics>().AsSingle();
    Core::BindCommandReplacement<::Bowfolk::LockAnalyticsStep, Flow::LockAnalyticsCommand>(container);
    Core::BindCommandReplacement<::Bowfolk::UnlockAnalyticsStep, Flow::UnlockAnalyticsCommand>(container);
}

}  // namespace Thornvale::Analytics

namespace Thornvale::Analytics::AppMetrica {

namespace {

constexpr const char* kTag = "[AppMetricaAnalyticsInstaller]";

// The parameters are taken by value, so the coroutine's own copies keep settings, bus and SDK
// alive across the frame waits even if the Initializer is released meanwhile. The world is a bare
// pointer and has to outlive the wait.
Engine::Task<void> PrepareAppMetrica(std::shared_ptr<Settings::AppMetricaSettings> settings,
                                     std::shared_ptr<Engine::SignalBus> bus,
                                     std::shared_ptr<Platform::IAppMetrica> sdk,
                                     AppMetricaAnalyticsInstaller::Initializer::Clock realTime,
                                     Engine::World* world) {
    try {
        Fire(bus, ::Bowfolk::TechnicalStepStart("appmetrica"));
        // Thrown into the catch below, so that a missing SDK and a failing one take the same path.
        // The start signal has already gone out by then.
        if (!sdk) throw std::runtime_error("there is no AppMetrica SDK");
        const Settings::AppMetricaSettings values = settings ? *settings : Settings::AppMetricaSettings{};
        Platform::AppMetricaConfig config;
        config.apiKey = values.ApiKey;
        config.crashReporting = values.ExceptionsReporting;
        config.sessionTimeout = values.SessionTimeoutSeconds;
        config.locationTracking = values.LocationTracking;
        config.logs = values.Logs;
        config.firstActivationAsUpdate = values.HandleFirstActivation;
        config.dataSendingEnabled = values.StatisticsSending;
        sdk->Activate(config);
        Engine::Log::Info("Initializing AppMetrica {}", sdk->LibraryVersion());
        // Read after Activate, so time spent inside that call does not count towards the limit.
        // With a start at 5.0, the first check at 15.0 or later gives up.
        const double started = realTime ? realTime() : 0.0;
        while (!sdk->IsActivated()) {
            if (realTime &&
                realTime() - started >= AppMetricaAnalyticsInstaller::Initializer::kActivationTimeoutSeconds)
                throw std::runtime_error("AppMetrica did not report itself activated within 10 s");
            co_await NextFrame(world);
            // With no world the wait above completes at once, so further rounds would spin without
            // ever yielding; one check has to do.
            if (!world) break;
        }
        Fire(bus, ::Bowfolk::TechnicalStepFinish("appmetrica"));
    } catch (const std::exception& e) {
        Engine::Log::Error("{} {}; the start-up goes on without it", kTag, e.what());
    }
    // Outside the try because a handler cannot contain co_await; success and failure both pass
    // through here.
    co_await NextFrame(world);
}

}  // namespace

void AppMetricaAnalyticsInstaller::InstallBindings(Engine::DiContainer& container) {
    Core::FromResourceSettings(container.Bind<Settings::AppMetricaSettings>());
    // The three SDK installers all make this call, so it must bear being repeated on one
    // container.
    BindAnalyticsStandInSettings(container);
    container.Bind<Platform::AppMetricaStandIn, Platform::IAppMetrica>()
        .FromMethod([](Engine::Injector& injector) {
            return MakeAnalyticsStandIn<Platform::AppMetricaStandIn>(injector);
        })
        .AsSingle();
    container.Bind<AppMetricaAnalyticsPlatform, IAnalyticsPlatform>()
        .To<AppMetricaAnalyticsPlatform>()
        .AsSingle();
}

std::shared_ptr<Core::IModuleInitializer> AppMetricaAnalyticsInstaller::moduleInitializer() {
    return std::make_shared<Initializer>();
}

void AppMetricaAnalyticsInstaller::Initializer::Inject(Engine::Injector& injector) {
    Settings = injector.TryGet<Settings::AppMetricaSettings>();
    SignalBus = injector.TryGet<Engine::SignalBus>();
    Sdk = injector.TryGet<Platform::IAppMetrica>();
    if (auto world = injector.TryGet<Engine::World>()) {
        // Only the bare pointer is kept, so the Initializer does not keep the world alive.
        world_ = world.get();
        // A clock set beforehand is kept. The lambda holds the clock itself rather than the world,
        // so the coroutine's copy of it stays callable through the waits.
        if (!RealTime) RealTime = [clock = world->sharedClock()] { return clock->RealtimeSinceStartup(); };
    }
}

Engine::Task<void> AppMetricaAnalyticsInstaller::Initializer::Prepare() {
    return PrepareAppMetrica(Settings, SignalBus, Sdk, RealTime, world_);
}

}  // namespace Thornvale::Analytics::AppMetrica

namespace Thornvale::Analytics::Appsflyer {

namespace {

constexpr const char* kTag = "[AppsFlyerAnalyticsInstaller]";

// Nothing here waits for the SDK's answer: the finish signal means that the start call returned,
// while attribution results come through the listener.
Engine::Task<void> PrepareAppsFlyer(std::shared_ptr<Settings::AppsFlyerSettings> settings,
                                    std::shared_ptr<Engine::SignalBus> bus,
                                    std::shared_ptr<Platform::IAppsFlyer> sdk, Engine::World* world) {
    try {
        Fire(bus, ::Bowfolk::TechnicalStepStart("appsflyer"));
        if (!sdk) throw std::runtime_error("there is no AppsFlyer SDK");
        const Settings::AppsFlyerSettings values = settings ? *settings : Settings::AppsFlyerSettings{};
        Platform::AppsFlyerConversionListener listener;
        // Without a world there is no object to receive the answers, and the SDK gets a listener
        // with no callbacks set here.
        if (world) {
            Engine::GameObject* object = world->CreateGameObject("AppsFlyerObject");
            world->DontDestroyOnLoad(object);
            auto* callbacks = object->AddComponent<AppsFlyerTrackerCallbacks>();
            // Set before the listener is handed out, as Log drops its text while there is no SDK.
            callbacks->SetSdk(sdk);
            listener = callbacks->Listener();
        }
        // The listener goes in with initSDK, ahead of startSDK, so that it is in place before the
        // SDK starts.
        sdk->setIsDebug(values.IsDebugLog);
        sdk->initSDK(values.AppsFlyerDeveloperKey, values.IosAppId, std::move(listener));
        sdk->startSDK();
        Fire(bus, ::Bowfolk::TechnicalStepFinish("appsflyer"));
    } catch (const std::exception& e) {
        Engine::Log::Error("{} AppsFlyer did not start: {}; the start-up goes on without it", kTag, e.what());
    }
    co_await NextFrame(world);
}

}  // namespace

// The lambdas capture a bare this, and the Owner's Bind is what keeps a late answer from reaching
// a destroyed component. A callback added here needs the same wrapping.
Platform::AppsFlyerConversionListener AppsFlyerTrackerCallbacks::Listener() {
    const Engine::Owner owner(*this);
    Platform::AppsFlyerConversionListener listener;
    listener.onConversionDataSuccess =
        owner.Bind([this](const std::string& t) { onConversionDataSuccess(t); });
    listener.onConversionDataFail = owner.Bind([this](const std::string& t) { onConversionDataFail(t); });
    listener.onAppOpenAttribution = owner.Bind([this](const std::string& t) { onAppOpenAttribution(t); });
    listener.onAppOpenAttributionFailure =
        owner.Bind([this](const std::string& t) { onAppOpenAttributionFailure(t); });
    return listener;
}

void AppsFlyerTrackerCallbacks::Log(const char* method, const std::string& text) {
    if (sdk_) sdk_->AFLog(method, text);
}

void AppsFlyerTrackerCallbacks::onConversionDataSuccess(const std::string& conversionData) {
    Log("onConversionDataSuccess", conversionData);
}

void AppsFlyerTrackerCallbacks::onConversionDataFail(const std::string& error) {
    Log("onConversionDataFail", error);
}

void AppsFlyerTrackerCallbacks::onAppOpenAttribution(const std::string& attributionData) {
    Log("onAppOpenAttribution", attributionData);
}

void AppsFlyerTrackerCallbacks::onAppOpenAttributionFailure(const std::string& error) {
    Log("onAppOpenAttributionFailure", error);
}

void AppsFlyerAnalyticsInstaller::InstallBindings(Engine::DiContainer& container) {
    Core::FromResourceSettings(container.Bind<Settings::AppsFlyerSettings>());
    BindAnalyticsStandInSettings(container);
    container.Bind<Platform::AppsFlyerStandIn, Platform::IAppsFlyer, Engine::ITickable>()
        .FromMethod([](Engine::Injector& injector) {
            return MakeAnalyticsStandIn<Platform::AppsFlyerStandIn>(injector);
        })
        .AsSingle();
    container.Bind<AppsFlyerAnalyticsPlatform, IAnalyticsPlatform>()
        .To<AppsFlyerAnalyticsPlatform>()
        .AsSingle();
}

std::shared_ptr<Core::IModuleInitializer> AppsFlyerAnalyticsInstaller::moduleInitializer() {
    return std::make_shared<Initializer>();
}

void AppsFlyerAnalyticsInstaller::Initializer::Inject(Engine::Injector& injector) {
    Settings = injector.TryGet<Settings::AppsFlyerSettings>();
    SignalBus = injector.TryGet<Engine::SignalBus>();
    Sdk = injector.TryGet<Platform::IAppsFlyer>();
    if (auto world = injector.TryGet<Engine::World>()) world_ = world.get();
}

Engine::Task<void> AppsFlyerAnalyticsInstaller::Initializer::Prepare() {
    return PrepareAppsFlyer(Settings, SignalBus, Sdk, world_);
}

}  // namespace Thornvale::Analytics::Appsflyer

namespace Thornvale::Analytics::Facebook {

namespace {

constexpr const char* kTag = "[FacebookAnalyticsInstaller]";

// When the SDK is up: activation, the user id when someone is logged in, then the signals.
void Completed(const std::shared_ptr<Engine::SignalBus>& bus,
               const std::shared_ptr<Platform::IFacebookSdk>& sdk) {
    // The completion alone does not prove success: unless the SDK says it is initialised, nothing
    // is activated and no finish signal is fired.
    if (!sdk->IsInitialized()) return;
    sdk->ActivateApp();
    // The id goes out ahead of FacebookInitialized here, but after it when Prepare finds the SDK
    // already up, so a subscriber cannot count on either order.
    if (auto userId = sdk->CurrentAccessTokenUserId()) Fire(bus, FacebookIdReceived{*userId});
    Fire(bus, FacebookInitialized{});
    Fire(bus, ::Bowfolk::TechnicalStepFinish("facebook"));
}

Engine::Task<void> PrepareFacebook(std::shared_ptr<FacebookSettings> settings,
                                   std::shared_ptr<Engine::SignalBus> bus,
                                   std::shared_ptr<Platform::IFacebookSdk> sdk, Engine::World* world) {
    Engine::Log::Info("Facebook initialization start");
    const FacebookSettings values = settings ? *settings : FacebookSettings{};
    // A build that ships no Facebook keys at all (a deployment brings its own) sends nothing there and
    // says so as information; keys that are there but wrong are the deployment's error.
    const bool unconfigured = values.AppId.empty() && values.ClientToken.empty();
    // The keys are checked before the SDK is touched. Both refusals leave at once, with no
    // technical step signal and no frame wait.
    if (!values.HasValidAppId()) {
        // Both keys must be empty for the milder log: an empty id beside a filled token is an
        // Error.
        if (unconfigured)
            Engine::Log::Info("Please enter valid FacebookSettings.AppId");
        else
            Engine::Log::Error("Please enter valid FacebookSettings.AppId");
        co_return;
    }
    if (values.ClientToken.empty()) {
        Engine::Log::Error("Please enter FacebookSettings.ClientToken");
        co_return;
    }
    try {
        if (!sdk) throw std::runtime_error("there is no Facebook SDK");
        // An SDK that is already up gets no second Init or ActivateApp, but the signals are still
        // fired so that subscribers see the step.
        if (sdk->IsInitialized()) {
            Engine::Log::Info("Facebook is already initialized");
            Fire(bus, ::Bowfolk::TechnicalStepStart("facebook"));
            Fire(bus, FacebookInitialized{});
            Fire(bus, ::Bowfolk::TechnicalStepFinish("facebook"));
            if (auto userId = sdk->CurrentAccessTokenUserId()) Fire(bus, FacebookIdReceived{*userId});
        } else {
            // Fired before Init, so start precedes finish even if the completion runs inside that
            // call.
            Fire(bus, ::Bowfolk::TechnicalStepStart("facebook"));
            // The SDK keeps its completion; a weak hold on the SDK keeps the two from holding each other.
            std::weak_ptr<Platform::IFacebookSdk> weak = sdk;
            // The completion may run after this coroutine has ended, so it captures its own bus
            // pointer and no reference to a local; an exception thrown that late is outside this
            // try. If the SDK is gone, it does nothing.
            sdk->Init([bus, weak] {
                if (auto alive = weak.lock()) Completed(bus, alive);
            });
        }
    } catch (const std::exception& e) {
        Engine::Log::Error("{} Facebook did not start: {}; the start-up goes on without it", kTag, e.what());
    }
    co_await NextFrame(world);
}

}  // namespace

void FacebookAnalyticsInstaller::InstallBindings(Engine::DiContainer& container) {
    Engine::SignalBus& bus = container.signalBus();
    // Checked first so that a bus on which the signal is already declared is not asked to declare
    // it twice.
    if (!bus.IsDeclared<FacebookIdReceived>()) bus.DeclareSignal<FacebookIdReceived>();
    if (!bus.IsDeclared<FacebookInitialized>()) bus.DeclareSignal<FacebookInitialized>();
    Core::FromResourceSettings(container.Bind<FacebookSettings>());
    BindAnalyticsStandInSettings(container);
    container.Bind<Platform::FacebookStandIn, Platform::IFacebookSdk, Engine::ITickable>()
        .FromMethod([](Engine::Injector& injector) {
            return MakeAnalyticsStandIn<Platform::FacebookStandIn>(injector);
        })
        .AsSingle();
    container.Bind<FacebookAnalyticsPlatform, IAnalyticsPlatform>()
        .To<FacebookAnalyticsPlatform>()
        .AsSingle();
}

std::shared_ptr<Core::IModuleInitializer> FacebookAnalyticsInstaller::moduleInitializer() {
    return std::make_shared<Initializer>();
}

void FacebookAnalyticsInstaller::Initializer::Inject(Engine::Injector& injector) {
    Settings = injector.TryGet<FacebookSettings>();
    SignalBus = injector.TryGet<Engine::SignalBus>();
    Sdk = injector.TryGet<Platform::IFacebookSdk>();
    if (auto world = injector.TryGet<Engine::World>()) world_ = world.get();
}

Engine::Task<void> FacebookAnalyticsInstaller::Initializer::Prepare() {
    return PrepareFacebook(Settings, SignalBus, Sdk, world_);
}

}  // namespace Thornvale::Analytics::Facebook

namespace Thornvale::Analytics::Debug {

// The binding is the whole setup: this module overrides no initialiser, as the platform has no SDK
// to start.
void DebugAnalyticsInstaller::InstallBindings(Engine::DiContainer& container) {
    container.Bind<DebugAnalyticsPlatform, IAnalyticsPlatform>().To<DebugAnalyticsPlatform>().AsSingle();
}

}  // namespace Thornvale::Analytics::Debug
