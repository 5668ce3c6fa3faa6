#pragma once
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/connection.h"

namespace Platform {

// What Firebase's dependency check found on the device; only Available lets Firebase start.
enum class FirebaseDependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
std::string_view NameOf(FirebaseDependencyStatus status);
// The status of that name ("Available", "UnavailableOther", ...); false when there is none.
bool ParseFirebaseDependencyStatus(std::string_view name, FirebaseDependencyStatus& out);

// One named parameter of a Firebase Analytics event: a text or a double.
struct FirebaseParameter {
    std::string name;
    std::variant<std::string, double> value;
};

// What identifies the game's Firebase project to the default app. The shipped settings hold empty
// values; a deployment ships its own. Secrets of the deployment: never written out in full.
struct FirebaseAppOptions {
    std::string ProjectId;
    std::string ApplicationId;
    std::string ApiKey;
    std::string MessagingSenderId;
};

// The Firebase app as the game starts it. Main thread only.
class IFirebaseApp {
public:
    virtual ~IFirebaseApp() = default;
    // Begins the dependency check and fix; `continuation` runs on the main thread at a later frame
    // with the status, or never when the check never ends. It runs only while the returned
    // connection is held, so whoever waits for the check owns that wait.
    [[nodiscard]] virtual Engine::Connection CheckAndFixDependenciesAsync(
        std::function<void(FirebaseDependencyStatus)> continuation) = 0;
    // The default app's name once the check has found the dependencies; empty before.
    virtual std::string DefaultInstance() = 0;
};

// Firebase Analytics. Main thread only.
class IFirebaseAnalytics {
public:
    virtual ~IFirebaseAnalytics() = default;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) = 0;
};

// Firebase crash reporting: only the switch the game sets. Nothing the game keeps (preferences,
// the save) is handed to it.
class IFirebaseCrashlytics {
public:
    virtual ~IFirebaseCrashlytics() = default;
    virtual void SetReportUncaughtExceptionsAsFatal(bool fatal) = 0;
};

// Firebase Messaging: the device's push token, handed on the main thread to each listener whenever
// one is issued. The token is a secret of the device: it is never written to a log or a trace.
class IFirebaseMessaging {
public:
    virtual ~IFirebaseMessaging() = default;
    // The listener is called with each token issued from now on, until the connection ends.
    [[nodiscard]] virtual Engine::Connection TokenReceived(
        std::function<void(const std::string&)> handler) = 0;
};

// Firebase Analytics' consent signals and their two states.
enum class FirebaseConsentType { AnalyticsStorage, AdStorage, AdUserData, AdPersonalization };
enum class FirebaseConsentStatus { Granted, Denied };
std::string_view NameOf(FirebaseConsentType type);

// What a Firebase call throws when Firebase has not finished starting yet.
class FirebaseNotInitialized final : public std::logic_error {
public:
    FirebaseNotInitialized() : std::logic_error("Firebase is not initialized yet") {}
};

// Firebase Analytics' consent call. Main thread only; throws FirebaseNotInitialized before the
// dependency check has found Firebase available.
class IFirebaseConsent {
public:
    virtual ~IFirebaseConsent() = default;
    virtual void SetConsent(const std::map<FirebaseConsentType, FirebaseConsentStatus>& consent) = 0;
};

}  // namespace Platform
