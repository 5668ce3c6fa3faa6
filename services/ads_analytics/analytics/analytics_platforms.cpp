/*
 * Passes each tracked game event on to an analytics SDK, or to the log in the debug case. For the
 * SDKs the event name is checked first, then the parameters are turned into the form the service
 * takes: JSON text, a map of texts or Facebook's own values. In those adapters the one-parameter
 * overloads wrap their pair in a dictionary and go through the dictionary overload, so the checks
 * and conversions stand there once. The debug platform checks nothing and builds a separate text
 * for each overload. Tracking changes no member of the adapters.
 */
#include "services/ads_analytics/analytics/analytics_platforms.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>

#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/json_text.h"
#include "platform/analytics/app_metrica.h"
#include "platform/analytics/apps_flyer.h"
#include "platform/analytics/facebook_sdk.h"

namespace Thornvale::Analytics {

namespace {

// Whether the service takes an event of this name; the dropped ones are one warning each.
bool NameFits(const char* tag, const char* service, const std::string& eventName, size_t maxLength) {
    // The empty name has its own test because its size of 0 would pass the length limit below.
    if (eventName.empty()) {
        Engine::Log::Warning("{} An event without a name does not go to {}", tag, service);
        return false;
    }
    // A name of exactly maxLength passes. The size counts bytes, so in UTF-8 a letter outside
    // ASCII uses up two or more of the limit.
    if (eventName.size() > maxLength) {
        Engine::Log::Warning(
            "{} The event name \"{}\" is longer than {}'s {} characters; the event does not go there", tag,
            eventName, service, maxLength);
        return false;
    }
    return true;
}

// Widens a float by way of its shortest decimal text, so that the double reads as the float was
// written. A plain cast of 0.1f gives 0.10000000149011612; here fmt writes "0.1" and std::stod
// reads back 0.1.
double Decimal(float value) {
    return std::stod(fmt::format("{}", value));
}

}  // namespace

std::string ValueText(const ::Bowfolk::AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // The branch is chosen at compile time for each kind the variant can hold. Flags need
            // their own branch before the general one, as fmt would write them in lower case: true
            // becomes "True" here, not "true".
            if constexpr (std::is_same_v<V, std::string>)
                return v;
            else if constexpr (std::is_same_v<V, bool>)
                return v ? "True" : "False";
            else
                return fmt::format("{}", v);
        },
        value);
}

}  // namespace Thornvale::Analytics

namespace Thornvale::Analytics::AppMetrica {

namespace {
constexpr const char* kTag = "[AppMetricaAnalyticsPlatform]";
}

AppMetricaAnalyticsPlatform::AppMetricaAnalyticsPlatform(
    std::shared_ptr<Platform::IAppMetrica> sdk, std::shared_ptr<Settings::AppMetricaSettings> settings)
    : sdk_(std::move(sdk)), settings_(std::move(settings)) {}

// The SDK is asked for with Get and the settings with TryGet: the settings may be absent, and the
// platform then reports events without ever forcing a flush.
AppMetricaAnalyticsPlatform::AppMetricaAnalyticsPlatform(Engine::Injector& injector)
    : AppMetricaAnalyticsPlatform(injector.Get<Platform::IAppMetrica>(),
                                  injector.TryGet<Settings::AppMetricaSettings>()) {}

std::string AppMetricaAnalyticsPlatform::ToJson(const ParameterDictionary& parameters) {
    Engine::Json object = Engine::Json::object();
    for (const auto& [key, value] : parameters)
        object[key] = std::visit(
            [](const auto& v) -> Engine::Json {
                // Only floats take the detour through Decimal, so 0.1f appears as 0.1 in the JSON.
                // Integers stay numbers, flags stay JSON booleans and texts stay strings, unlike
                // ValueText, which makes a text of them all.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
                    return Decimal(v);
                else
                    return v;
            },
            value);
    return Engine::DumpJson(object, 2);
}

// An event without parameters is reported without looking at the flush list; FlushIfNeeded is
// reached from the dictionary overload and the one-parameter overloads that call it.
void AppMetricaAnalyticsPlatform::TrackGameEvent(const std::string& eventName) {
    if (!NameFits(kTag, "AppMetrica", eventName, Platform::IAppMetrica::kMaxEventNameLength)) return;
    sdk_->ReportEvent(eventName);
}

void AppMetricaAnalyticsPlatform::TrackGameEvent(const std::string& eventName, const std::string& paramName,
                                                 int32_t param) {
    // Naming ParameterDictionary selects the dictionary overload, which does the name check, the
    // JSON and the flush. The value is still an int32_t there, so it arrives as a JSON number.
    TrackGameEvent(eventName, ParameterDictionary{{paramName, param}});
}

void AppMetricaAnalyticsPlatform::TrackGameEvent(const std::string& eventName, const std::string& paramName,
                                                 const std::string& param) {
    TrackGameEvent(eventName, ParameterDictionary{{paramName, param}});
}

void AppMetricaAnalyticsPlatform::TrackGameEvent(const std::string& eventName,
                                                 const ParameterDictionary& parameters) {
    if (!NameFits(kTag, "AppMetrica", eventName, Platform::IAppMetrica::kMaxEventNameLength)) return;
    sdk_->ReportEvent(eventName, ToJson(parameters));
    // The flush comes after the report so that the event which asks for it is already handed over
    // when the buffer is sent.
    FlushIfNeeded(eventName);
}

// Matches the whole name, case included: with the default list "level_start" sends the buffer and
// "level_start_2" does not. A name the service refused never gets this far.
void AppMetricaAnalyticsPlatform::FlushIfNeeded(const std::string& eventName) {
    if (!settings_) return;
    const auto& flush = settings_->FlushEvents;
    if (std::find(flush.begin(), flush.end(), eventName) != flush.end()) sdk_->SendEventsBuffer();
}

}  // namespace Thornvale::Analytics::AppMetrica

namespace Thornvale::Analytics::Appsflyer {

namespace {
constexpr const char* kTag = "[AppsFlyerAnalyticsPlatform]";
}

AppsFlyerAnalyticsPlatform::AppsFlyerAnalyticsPlatform(std::shared_ptr<Platform::IAppsFlyer> sdk)
    : sdk_(std::move(sdk)) {}

AppsFlyerAnalyticsPlatform::AppsFlyerAnalyticsPlatform(Engine::Injector& injector)
    : AppsFlyerAnalyticsPlatform(injector.Get<Platform::IAppsFlyer>()) {}

void AppsFlyerAnalyticsPlatform::TrackGameEvent(const std::string& eventName) {
    if (!NameFits(kTag, "AppsFlyer", eventName, Platform::IAppsFlyer::kMaxEventNameLength)) return;
    // An event without parameters still needs a map to pass; the constant empty member saves
    // building one for each call.
    sdk_->sendEvent(eventName, empty_);
}

void AppsFlyerAnalyticsPlatform::TrackGameEvent(const std::string& eventName, const std::string& paramName,
                                                int32_t param) {
    TrackGameEvent(eventName, ParameterDictionary{{paramName, param}});
}

void AppsFlyerAnalyticsPlatform::TrackGameEvent(const std::string& eventName, const std::string& paramName,
                                                const std::string& param) {
    TrackGameEvent(eventName, ParameterDictionary{{paramName, param}});
}

void AppsFlyerAnalyticsPlatform::TrackGameEvent(const std::string& eventName,
                                                const ParameterDictionary& parameters) {
    if (!NameFits(kTag, "AppsFlyer", eventName, Platform::IAppsFlyer::kMaxEventNameLength)) return;
    std::map<std::string, std::string> values;
    // Each value becomes text here, whatever its kind: the integer 3 goes as "3" and a set flag as
    // "True".
    for (const auto& [key, value] : parameters) values[key] = ValueText(value);
    sdk_->sendEvent(eventName, values);
}

}  // namespace Thornvale::Analytics::Appsflyer

namespace Thornvale::Analytics::Facebook {

namespace {
constexpr const char* kTag = "[FacebookAnalyticsPlatform]";
}

FacebookAnalyticsPlatform::FacebookAnalyticsPlatform(std::shared_ptr<Platform::IFacebookSdk> sdk)
    : sdk_(std::move(sdk)) {}

FacebookAnalyticsPlatform::FacebookAnalyticsPlatform(Engine::Injector& injector)
    : FacebookAnalyticsPlatform(injector.Get<Platform::IFacebookSdk>()) {}

void FacebookAnalyticsPlatform::TrackGameEvent(const std::string& eventName) {
    // This test comes before the name check, so an event dropped for want of an initialised SDK
    // leaves no warning, even if its name is unfit too.
    if (!sdk_->IsInitialized()) return;
    if (!NameFits(kTag, "Facebook", eventName, Platform::IFacebookSdk::kMaxEventNameLength)) return;
    sdk_->LogAppEvent(eventName, std::nullopt, std::nullopt);
}

void FacebookAnalyticsPlatform::TrackGameEvent(const std::string& eventName, const std::string& paramName,
                                               int32_t param) {
    TrackGameEvent(eventName, ParameterDictionary{{paramName, param}});
}

void FacebookAnalyticsPlatform::TrackGameEvent(const std::string& eventName, const std::string& paramName,
                                               const std::string& param) {
    TrackGameEvent(eventName, ParameterDictionary{{paramName, param}});
}

void FacebookAnalyticsPlatform::TrackGameEvent(const std::string& eventName,
                                               const ParameterDictionary& parameters) {
    if (!sdk_->IsInitialized()) return;
    if (!NameFits(kTag, "Facebook", eventName, Platform::IFacebookSdk::kMaxEventNameLength)) return;
    Platform::FacebookParameters copy;
    // std::visit needs one return type for all kinds of value, so each is wrapped in a
    // FacebookValue inside the lambda. No text is made of it on the way.
    for (const auto& [key, value] : parameters)
        copy[key] = std::visit([](const auto& v) { return Platform::FacebookValue(v); }, value);
    sdk_->LogAppEvent(eventName, std::nullopt, copy);
}

}  // namespace Thornvale::Analytics::Facebook

namespace Thornvale::Analytics::Debug {

namespace {
// The body goes in as an argument and not as the format string, so braces in an event name or a
// value are printed as they are.
void Line(std::string_view body) {
    Engine::Log::Info("Analytics event: <color=green>{}</color>", body);
}
}  // namespace

void DebugAnalyticsPlatform::TrackGameEvent(const std::string& eventName) {
    Line(eventName);
}

// An integer stands without quotes: "level_start" with "level" and 3 gives "level_start: 'level' =
// 3)".
void DebugAnalyticsPlatform::TrackGameEvent(const std::string& eventName, const std::string& paramName,
                                            int32_t param) {
    // The closing parenthesis without an opening one is the line's own form.
    Line(fmt::format("{0}: '{1}' = {2})", eventName, paramName, param));
}

// Quotes the value, which tells the text '3' from the integer 3 of the overload above.
void DebugAnalyticsPlatform::TrackGameEvent(const std::string& eventName, const std::string& paramName,
                                            const std::string& param) {
    Line(eventName + ": '" + paramName + "' = '" + param + "'");
}

void DebugAnalyticsPlatform::TrackGameEvent(const std::string& eventName,
                                            const ParameterDictionary& parameters) {
    std::string body = eventName + ": (";
    bool first = true;
    for (const auto& [key, value] : parameters) {
        // The comma goes before every entry but the first, with no space after it, as in "win:
        // ('a' = '1','b' = 'True')". Without parameters the line ends in "()".
        if (!first) body += ",";
        first = false;
        body += fmt::format("'{0}' = '{1}'", key, ValueText(value));
    }
    Line(body + ")");
}

}  // namespace Thornvale::Analytics::Debug
