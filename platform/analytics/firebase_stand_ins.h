#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/event.h"
#include "engine/di/lifecycle_interfaces.h"
#include "platform/analytics/analytics_stand_in_settings.h"
#include "platform/analytics/firebase.h"
#include "platform/analytics/stand_in_trace.h"

namespace Engine {
class World;
}

namespace Platform {

// Stands in for the Firebase app, Analytics and Messaging: the dependency check answers the
// configured status the configured number of frames after it began (or never), and Messaging
// issues the configured push token to its listeners. Every call is a line in
// <data dir>/trace/firebase.jsonl; the token is traced as "<set>" only.
class FirebaseStandIn final : public IFirebaseApp,
                              public IFirebaseAnalytics,
                              public IFirebaseMessaging,
                              public IFirebaseConsent,
                              public Engine::ITickable {
public:
    static constexpr std::string_view kTraceFile = "firebase.jsonl";

    FirebaseStandIn(Engine::World& world, AnalyticsStandInSettings settings,
                    const std::filesystem::path& dataDirectory);

    [[nodiscard]] Engine::Connection CheckAndFixDependenciesAsync(
        std::function<void(FirebaseDependencyStatus)> continuation) override;
    std::string DefaultInstance() override;

    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) override;
    void SetConsent(const std::map<FirebaseConsentType, FirebaseConsentStatus>& consent) override;

    [[nodiscard]] Engine::Connection TokenReceived(std::function<void(const std::string&)> handler) override;

    void Tick() override;

    // The project the default app is made for, as the deployment's settings give it.
    void UseOptions(FirebaseAppOptions options) { options_ = std::move(options); }

    const std::filesystem::path& traceFile() const { return trace_.file(); }

private:
    FirebaseStandInSettings settings_;
    FirebaseAppOptions options_;
    StandInTrace trace_;
    std::optional<int64_t> checkFrame_;
    // The continuations waiting for the check under way; none when no check is.
    std::unique_ptr<Engine::Event<FirebaseDependencyStatus>> waiting_;
    bool available_ = false;
    Engine::Event<const std::string&> tokenReceived_;
    std::optional<int64_t> tokenFrame_;
    bool tokenIssued_ = false;
};

// Stands in for Firebase crash reporting: its one switch, traced to <data dir>/trace/crashlytics.jsonl.
class CrashlyticsStandIn final : public IFirebaseCrashlytics {
public:
    static constexpr std::string_view kTraceFile = "crashlytics.jsonl";

    CrashlyticsStandIn(Engine::World& world, AnalyticsStandInSettings settings,
                       const std::filesystem::path& dataDirectory);

    void SetReportUncaughtExceptionsAsFatal(bool fatal) override;

    const std::filesystem::path& traceFile() const { return trace_.file(); }

private:
    StandInTrace trace_;
};

}  // namespace Platform
