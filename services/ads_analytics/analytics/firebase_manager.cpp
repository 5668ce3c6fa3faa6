/*
 * Starts Firebase and reports ad revenue to it as purchase events. Prepare subscribes to the
 * advertiser and begins the dependency check, whose answer arrives in OnDependenciesChecked, while
 * Tick watches for an answer that is overdue. checkStartedAt_ has a value only while a check is
 * pending, and firebaseApp stays empty until one succeeds. Revenue that comes in before then is
 * dropped, not queued.
 */
#include "services/ads_analytics/analytics/firebase_manager.h"

#include <fmt/format.h>

#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/boot/startup_signals.h"
#include "services/ads_analytics/contracts/i_advertiser.h"

namespace Bowfolk {

namespace {

constexpr const char* kTag = "[FirebaseManager]";
// Both the start and the finish signal carry this name, so they must go on sharing it to be
// matched as one step.
constexpr const char* kStep = "firebase";

// A record without the serving network's name still says something in the report.
std::string OrUnknown(const std::string& text) {
    return text.empty() ? std::string("unknown") : text;
}

}  // namespace

// Every dependency is optional and may be null, which is why each is tested before use below.
FirebaseManager::FirebaseManager(Engine::Injector& injector)
    : Advertiser(injector.TryGet<IAdvertiser>()),
      SignalBus(injector.TryGet<Engine::SignalBus>()),
      App(injector.TryGet<Platform::IFirebaseApp>()),
      FirebaseAnalytics(injector.TryGet<Platform::IFirebaseAnalytics>()),
      Crashlytics(injector.TryGet<Platform::IFirebaseCrashlytics>()) {
    // The closure captures the clock and not the manager or the world. Without a world RealTime is
    // left as it was.
    if (auto world = injector.TryGet<Engine::World>())
        RealTime = [clock = world->sharedClock()] { return clock->RealtimeSinceStartup(); };
}

FirebaseManager::~FirebaseManager() = default;

Engine::Task<void> FirebaseManager::Prepare() {
    if (SignalBus) SignalBus->TryFire(TechnicalStepStart(kStep));
    Engine::Log::Info("Firebase Initialize");
    // A second Prepare must not subscribe again, or each revenue would be reported twice.
    if (Advertiser && !revenueSubscription_.connected())
        revenueSubscription_ = Advertiser->RevenueReceived().Subscribe(
            [this](const AdRevenueInfo& info) { Advertiser_RevenueReceived(info); });
    if (!App) {
        Engine::Log::Error("{} There is no Firebase app; Firebase stays off", kTag);
    } else if (!checkStartedAt_) {
        // Set before the call, because the answer may come while the call is still running.
        // OnDependenciesChecked clears the time; setting it afterwards would leave a finished
        // check looking pending, and Tick would report a timeout.
        checkStartedAt_ = Now();
        try {
            // The manager holds the wait, so the continuation ends with it.
            initTask_ = App->CheckAndFixDependenciesAsync(
                [this](Platform::FirebaseDependencyStatus status) { OnDependenciesChecked(status); });
        } catch (const std::exception& e) {
            // With the time cleared Tick has nothing to wait for, and a later Prepare may try
            // again.
            checkStartedAt_.reset();
            Engine::Log::Error("{} The Firebase dependency check did not begin: {}; Firebase stays off", kTag,
                               e.what());
        }
    }
    // Done at once rather than a frame later: the start-up's length decides where a seeded run's
    // shared draws fall, and Firebase's own check goes on without the start-up.
    return Engine::Task<void>::CompletedTask();
}

void FirebaseManager::OnDependenciesChecked(Platform::FirebaseDependencyStatus status) {
    // Any answer, good or bad, ends the wait, so Tick can no longer time it out.
    checkStartedAt_.reset();
    if (status != Platform::FirebaseDependencyStatus::Available) {
        Engine::Log::Error("Could not resolve all Firebase dependencies: {}", Platform::NameOf(status));
        return;
    }
    const std::string name = App ? App->DefaultInstance() : std::string();
    // A non-empty name is the mark that Firebase runs, so an empty one is replaced; otherwise
    // revenue would go on being dropped after a good start.
    firebaseApp = name.empty() ? std::string("[DEFAULT]") : name;
    if (FirebaseAnalytics) FirebaseAnalytics->SetAnalyticsCollectionEnabled(true);
    if (Crashlytics) Crashlytics->SetReportUncaughtExceptionsAsFatal(true);
    if (FirebaseAnalytics) FirebaseAnalytics->SetUserProperty("build_is_debug", "False");
    if (timedOut_) Engine::Log::Info("{} Firebase has started after all", kTag);
    // Fired on success alone: a check that fails or never answers leaves the step without this
    // signal.
    if (SignalBus) SignalBus->TryFire(TechnicalStepFinish(kStep));
}

void FirebaseManager::Tick() {
    // timedOut_ is never cleared here, which keeps the error below to one line. The check itself
    // is not cancelled, and a late answer still starts Firebase.
    if (!checkStartedAt_ || timedOut_) return;
    if (Now() - *checkStartedAt_ < kStartTimeoutSeconds) return;
    timedOut_ = true;
    Engine::Log::Error(
        "{} The Firebase dependency check has not answered within {} s; Firebase stays off "
        "until it does",
        kTag, kStartTimeoutSeconds);
}

void FirebaseManager::Advertiser_RevenueReceived(const AdRevenueInfo& adRevenueInfo) {
    // An empty name means that no check has succeeded yet, whether it is pending, failed or never
    // began.
    if (firebaseApp.empty()) {
        // Before the limit the check may still answer, so nothing is said; past it, one line.
        if (timedOut_ && !dropReported_) {
            dropReported_ = true;
            Engine::Log::Warning("{} Firebase has not started: ad revenues are not reported to it", kTag);
        }
        return;
    }
    const double value = adRevenueInfo.Value;
    // Must be a test of its own: NaN < 0.0 is false, so NaN would slip past the sign test below.
    if (!std::isfinite(value)) {
        Engine::Log::Warning("{} A revenue of {} is no amount; it is not reported", kTag, value);
        return;
    }
    // Zero is let through and reported like any other amount.
    if (value < 0.0) {
        Engine::Log::Warning("Firebase: revenue < 0 := {}", value);
        return;
    }
    if (!FirebaseAnalytics) return;
    // Only the network name gets a substitute; the ad unit and the country go as the record has
    // them, even when empty.
    const std::string network = OrUnknown(adRevenueInfo.Source);
    // Every revenue the mediation reports is in US dollars, whatever the record says.
    const std::vector<Platform::FirebaseParameter> parameters{
        {"adUnitIdentifier", adRevenueInfo.AdUnitId},
        {"currency", std::string("USD")},
        {"networkName", network},
        {"value", value},
        {"location", adRevenueInfo.Country},
    };
    // An exception from the SDK ends here and does not travel back into the advertiser's event.
    // The return keeps the line below for revenues that LogEvent took without throwing.
    try {
        FirebaseAnalytics->LogEvent("purchase", parameters);
    } catch (const std::exception& e) {
        Engine::Log::Error("{} Firebase did not take the revenue: {}", kTag, e.what());
        return;
    }
    Engine::Log::Info("Firebase: adUnitIdentifier: {} networkName: {} value: {} location{}",
                      adRevenueInfo.AdUnitId, network, value, adRevenueInfo.Country);
}

}  // namespace Bowfolk
