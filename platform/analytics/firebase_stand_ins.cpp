/*
 * Plays Firebase without the real SDK: most calls only write a trace line, while the dependency
 * check and the push token are answered later. A request for either stores the frame it falls due,
 * and Tick compares that with the current frame and calls the waiting listeners. The check's
 * answer also sets available_, on which DefaultInstance and SetConsent depend. Nothing is answered
 * unless Tick keeps running.
 */
#include "platform/analytics/firebase_stand_ins.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/world.h"

namespace Platform {

namespace {

// Read in both directions, so these names are also the spellings the start setting is matched
// against. Keep the count equal to the rows: a spare row would be zero-filled and pair Available
// with an empty name.
constexpr std::array<std::pair<FirebaseDependencyStatus, std::string_view>, 8> kStatusNames{{
    {FirebaseDependencyStatus::Available, "Available"},
    {FirebaseDependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {FirebaseDependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {FirebaseDependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {FirebaseDependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {FirebaseDependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {FirebaseDependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {FirebaseDependencyStatus::UnavailableOther, "UnavailableOther"},
}};

constexpr const char* kDefaultAppName = "[DEFAULT]";

}  // namespace

// A value outside the table, such as one cast from a number, reads as UnavailableOther.
std::string_view NameOf(FirebaseDependencyStatus status) {
    for (const auto& [value, name] : kStatusNames)
        if (value == status) return name;
    return "UnavailableOther";
}

// The match is exact, so "available" fails where "Available" succeeds. On failure out keeps what
// the caller put there, and Tick relies on that for its default.
bool ParseFirebaseDependencyStatus(std::string_view name, FirebaseDependencyStatus& out) {
    for (const auto& [value, known] : kStatusNames)
        if (known == name) {
            out = value;
            return true;
        }
    return false;
}

std::string_view NameOf(FirebaseConsentType type) {
    switch (type) {
        case FirebaseConsentType::AnalyticsStorage: return "AnalyticsStorage";
        case FirebaseConsentType::AdStorage: return "AdStorage";
        case FirebaseConsentType::AdUserData: return "AdUserData";
        case FirebaseConsentType::AdPersonalization: return "AdPersonalization";
    }
    return "AnalyticsStorage";
}

// --- Firebase app, Analytics and Messaging

FirebaseStandIn::FirebaseStandIn(Engine::World& world, AnalyticsStandInSettings settings,
                                 const std::filesystem::path& dataDirectory)
    : settings_(std::move(settings.firebase)),
      trace_(world, dataDirectory, kTraceFile, "[FirebaseStandIn]") {}

// Calls made while a check is under way join it and share its answer. With startFrames 3, a call
// at frame 10 is due at 13, and a second call at 12 is answered at 13 too. Once that answer is
// out, a new call starts a new check.
Engine::Connection FirebaseStandIn::CheckAndFixDependenciesAsync(
    std::function<void(FirebaseDependencyStatus)> continuation) {
    // Whether each option was given, never its value.
    trace_.Write("CheckAndFixDependenciesAsync", {{"options",
                                                   {{"projectId", KeyState(options_.ProjectId)},
                                                    {"applicationId", KeyState(options_.ApplicationId)},
                                                    {"apiKey", KeyState(options_.ApiKey)},
                                                    {"messagingSenderId", KeyState(options_.MessagingSenderId)}}}});
    if (!waiting_) waiting_ = std::make_unique<Engine::Event<FirebaseDependencyStatus>>();
    // At least one frame passes even when startFrames is 0 or negative, so the continuation cannot
    // run inside this call. With "never" no frame is set and the subscriber simply waits.
    if (settings_.start != "never" && !checkFrame_)
        checkFrame_ = trace_.frame() + std::max<int32_t>(1, settings_.startFrames);
    return waiting_->Subscribe(std::move(continuation));
}

std::string FirebaseStandIn::DefaultInstance() {
    return available_ ? kDefaultAppName : "";
}

// Only recorded: LogEvent and SetUserProperty go on writing their lines after a false here.
void FirebaseStandIn::SetAnalyticsCollectionEnabled(bool enabled) {
    trace_.Write("SetAnalyticsCollectionEnabled", {{"enabled", enabled}});
}

void FirebaseStandIn::SetUserProperty(const std::string& name, const std::string& value) {
    trace_.Write("SetUserProperty", {{"name", name}, {"value", value}});
}

// Each value keeps its kind, a text as a JSON string and a double as a number. The name is the
// key, so of two parameters with the same name the later one stays.
void FirebaseStandIn::LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) {
    Engine::Json values = Engine::Json::object();
    for (const FirebaseParameter& parameter : parameters)
        std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
    trace_.Write("LogEvent", {{"event", name}, {"parameters", std::move(values)}});
}

// A refused call leaves its own trace line before the throw, so the trace shows calls that came
// too early.
void FirebaseStandIn::SetConsent(const std::map<FirebaseConsentType, FirebaseConsentStatus>& consent) {
    if (!available_) {
        trace_.Write("SetConsent", {{"refused", "not initialized"}});
        throw FirebaseNotInitialized();
    }
    Engine::Json signals = Engine::Json::object();
    for (const auto& [type, status] : consent)
        signals[std::string(NameOf(type))] = status == FirebaseConsentStatus::Granted ? "Granted" : "Denied";
    trace_.Write("SetConsent", {{"consent", std::move(signals)}});
}

// The first listener starts the countdown and later ones do not move it: with messagingTokenFrames
// 5, a listener at frame 20 sets frame 25, and one joining at 23 hears the token at 25 as well. An
// empty configured token is not issued.
Engine::Connection FirebaseStandIn::TokenReceived(std::function<void(const std::string&)> handler) {
    // Firebase issues the token once it has a listener; later listeners hear only later tokens.
    if (!settings_.messagingToken.empty() && !tokenIssued_ && !tokenFrame_)
        tokenFrame_ = trace_.frame() + std::max<int32_t>(1, settings_.messagingTokenFrames);
    return tokenReceived_.Subscribe(std::move(handler));
}

// The check comes before the token, so when both fall due in one frame the continuations run
// first. Comparing with >= still delivers an answer whose exact frame was missed.
void FirebaseStandIn::Tick() {
    if (checkFrame_ && trace_.frame() >= *checkFrame_) {
        // Cleared before the continuations run, so that one of them can set the frame of a new
        // check.
        checkFrame_.reset();
        // Stays in force when the configured text names no known status.
        FirebaseDependencyStatus status = FirebaseDependencyStatus::UnavailableOther;
        ParseFirebaseDependencyStatus(settings_.start, status);
        // Set before the continuations are called, so they can already use DefaultInstance and
        // SetConsent.
        available_ = status == FirebaseDependencyStatus::Available;
        trace_.Write("DependencyStatus", {{"status", std::string(NameOf(status))}});
        // Taken out first: a continuation may begin another check, which waits for its own answer.
        const std::unique_ptr<Engine::Event<FirebaseDependencyStatus>> answered = std::move(waiting_);
        if (answered) answered->Invoke(status);
    }
    if (tokenFrame_ && trace_.frame() >= *tokenFrame_) {
        tokenFrame_.reset();
        // Set before the listeners run: a listener that subscribes another one from its callback
        // does not start a second countdown.
        tokenIssued_ = true;
        trace_.Write("TokenReceived", {{"token", KeyState(settings_.messagingToken)}});
        tokenReceived_.Invoke(settings_.messagingToken);
    }
}

// --- Crashlytics

CrashlyticsStandIn::CrashlyticsStandIn(Engine::World& world, AnalyticsStandInSettings /*settings*/,
                                       const std::filesystem::path& dataDirectory)
    : trace_(world, dataDirectory, kTraceFile, "[CrashlyticsStandIn]") {}

void CrashlyticsStandIn::SetReportUncaughtExceptionsAsFatal(bool fatal) {
    trace_.Write("SetReportUncaughtExceptionsAsFatal", {{"fatal", fatal}});
}

}  // namespace Platform
