/*
 * Imitates three analytics SDKs by writing the calls they receive to a trace and giving the
 * configured answers some frames later. The three differ in what moves them on: AppMetrica changes
 * state when IsActivated is polled, while AppsFlyer and Facebook need their Tick, the first to
 * drain a queue of callbacks and the second to compare the trace's frame counter with a due frame.
 * Each keeps its own settings and trace writer. A listener has to be registered before the Tick
 * that delivers its answer.
 */
#include "platform/analytics/analytics_stand_ins.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/serialization/json_text.h"

namespace Platform {

namespace {

// A float as the number it was written as (0.1f is 0.1, not 0.10000000149).
double Decimal(float value) {
    // fmt prints the shortest text that reads back as the same float, and parsing that text as a
    // double drops the digits a direct widening would add.
    return std::stod(fmt::format("{}", value));
}

Engine::Json ToJson(const FacebookValue& value) {
    return std::visit(
        [](const auto& v) -> Engine::Json {
            using V = std::decay_t<decltype(v)>;
            // Only the float alternative needs the detour through Decimal; the others convert to
            // JSON as they are.
            if constexpr (std::is_same_v<V, float>)
                return Decimal(v);
            else
                return v;
        },
        value);
}

}  // namespace

std::string_view NameOf(MediationNetwork network) {
    // Indexed by the enum's value, so the order here must follow the enum: 2 gives "ApplovinMax".
    // A value of 14 or more gives "Custom", as does a negative one, which becomes huge as size_t.
    static constexpr std::string_view kNames[] = {
        "GoogleAdMob", "IronSource", "ApplovinMax", "Fyber", "Appodeal", "Admost", "Topon",
        "Tradplus",    "Yandex",     "ChartBoost",  "Unity", "ToponPte", "Custom", "DirectMonetization"};
    const auto index = static_cast<size_t>(network);
    return index < std::size(kNames) ? kNames[index] : std::string_view("Custom");
}

// --- AppMetrica

AppMetricaStandIn::AppMetricaStandIn(Engine::World& world, AnalyticsStandInSettings settings,
                                     const std::filesystem::path& dataDirectory)
    : settings_(std::move(settings)), trace_(world, dataDirectory, kTraceFile, "[AppMetricaStandIn]") {}

void AppMetricaStandIn::Activate(const AppMetricaConfig& config) {
    trace_.Write("Activate", {{"apiKey", KeyState(config.apiKey)},
                              {"crashReporting", config.crashReporting},
                              {"sessionTimeout", config.sessionTimeout},
                              {"locationTracking", config.locationTracking},
                              {"logs", config.logs},
                              {"firstActivationAsUpdate", config.firstActivationAsUpdate},
                              {"dataSendingEnabled", config.dataSendingEnabled}});
    // Only the first call sets the due frame; a repeated one is traced but does not postpone it.
    // Called at frame 10 with a setting of 2, activation is due from frame 12. When the setting is
    // off, the frame stays empty and IsActivated keeps answering false.
    if (settings_.appMetricaActivates && !activationFrame_)
        activationFrame_ = trace_.frame() + settings_.appMetricaActivationFrames;
}

// The switch happens inside this query, so the "Activated" line carries the moment of the first
// poll at or after the due frame, and ReportEvent's "activated" field shows the state as last
// polled.
bool AppMetricaStandIn::IsActivated() {
    if (!activated_ && activationFrame_ && trace_.frame() >= *activationFrame_) {
        activated_ = true;
        trace_.Write("Activated");
    }
    return activated_;
}

void AppMetricaStandIn::ReportEvent(const std::string& eventName) {
    trace_.Write("ReportEvent", {{"event", eventName}, {"activated", activated_}});
}

void AppMetricaStandIn::ReportEvent(const std::string& eventName, const std::string& json) {
    Engine::Json parameters;
    std::string error;
    Engine::Json fields = {{"event", eventName}, {"activated", activated_}};
    // Parsed so that the parameters nest in the trace line as JSON instead of as one escaped
    // string.
    if (Engine::ParseJson(json, parameters, error))
        fields["parameters"] = std::move(parameters);
    else
        fields["parametersText"] = json;  // what the SDK would refuse, kept to be seen
    trace_.Write("ReportEvent", fields);
}

void AppMetricaStandIn::SendEventsBuffer() {
    trace_.Write("SendEventsBuffer");
}

// --- AppsFlyer

AppsFlyerStandIn::AppsFlyerStandIn(Engine::World& world, AnalyticsStandInSettings settings,
                                   const std::filesystem::path& dataDirectory)
    : settings_(std::move(settings)), trace_(world, dataDirectory, kTraceFile, "[AppsFlyerStandIn]") {}

void AppsFlyerStandIn::setIsDebug(bool isDebug) {
    trace_.Write("setIsDebug", {{"isDebug", isDebug}});
}

void AppsFlyerStandIn::initSDK(const std::string& devKey, const std::string& appId,
                               AppsFlyerConversionListener listener) {
    trace_.Write("initSDK", {{"devKey", KeyState(devKey)}, {"appId", KeyState(appId)}});
    // Looked up only when the queued answer runs, so the listener from the latest initSDK before
    // that Tick is the one called.
    listener_ = std::move(listener);
}

void AppsFlyerStandIn::startSDK() {
    trace_.Write("startSDK");
    // A repeated start is traced, but the conversion answer is queued once.
    if (started_) return;
    started_ = true;
    later_.push_back([this] {
        if (settings_.appsFlyerConversionData.empty()) {
            trace_.Write("ConversionDataFail");
            if (listener_.onConversionDataFail) listener_.onConversionDataFail("no conversion data");
            return;
        }
        // The listener gets a JSON document as text, such as {"af_status":"organic"}; the trace
        // line below holds just the word.
        const std::string data =
            Engine::DumpJson(Engine::Json{{"af_status", settings_.appsFlyerConversionData}}, -1);
        trace_.Write("ConversionDataSuccess", {{"data", settings_.appsFlyerConversionData}});
        if (listener_.onConversionDataSuccess) listener_.onConversionDataSuccess(data);
    });
}

void AppsFlyerStandIn::sendEvent(const std::string& eventName,
                                 const std::map<std::string, std::string>& values) {
    Engine::Json fields = {{"event", eventName}, {"values", Engine::Json::object()}};
    for (const auto& [key, value] : values) fields["values"][key] = value;
    trace_.Write("sendEvent", fields);
}

void AppsFlyerStandIn::logAdRevenue(const AFAdRevenueData& data,
                                    const AFAdRevenueParameters& additionalParameters) {
    // Starts as an object because a default Json is null; an empty map is then traced as {}.
    Engine::Json parameters = Engine::Json::object();
    for (const auto& [key, value] : additionalParameters) parameters[key] = value;
    trace_.Write("logAdRevenue", {{"monetizationNetwork", data.monetizationNetwork},
                                  {"mediationNetwork", std::string(NameOf(data.mediationNetwork))},
                                  {"currency", data.currencyIso4217Code},
                                  {"revenue", data.eventRevenue},
                                  {"additionalParameters", std::move(parameters)}});
}

void AppsFlyerStandIn::updateServerUninstallToken(const std::string& token) {
    trace_.Write("updateServerUninstallToken", {{"token", KeyState(token)}});
}

void AppsFlyerStandIn::AFLog(const std::string& method, const std::string& text) {
    trace_.Write("AFLog", {{"method", method}, {"text", text}});
}

void AppsFlyerStandIn::Tick() {
    // Nearly every frame has nothing due (and an empty deque still allocates).
    if (later_.empty()) return;
    // What was asked before this frame; callbacks queued by these wait for the next one.
    std::deque<std::function<void()>> due;
    // Looping over a local deque also keeps the iteration valid when a callback pushes to later_.
    due.swap(later_);
    for (auto& callback : due) callback();
}

// --- Facebook

FacebookStandIn::FacebookStandIn(Engine::World& world, AnalyticsStandInSettings settings,
                                 const std::filesystem::path& dataDirectory)
    : settings_(std::move(settings)), trace_(world, dataDirectory, kTraceFile, "[FacebookStandIn]") {}

void FacebookStandIn::Init(std::function<void()> onInitComplete) {
    trace_.Write("Init");
    // Each call replaces the completion, while the due frame below is set just once.
    onInitComplete_ = std::move(onInitComplete);
    // At least one frame, so that a Tick later in the same frame cannot complete the call: at
    // frame 5, a setting of 0 gives 6 and a setting of 3 gives 8.
    if (settings_.facebookInitializes && !initFrame_)
        initFrame_ = trace_.frame() + std::max<int32_t>(1, settings_.facebookInitializationFrames);
}

void FacebookStandIn::ActivateApp() {
    trace_.Write("ActivateApp");
}

std::optional<std::string> FacebookStandIn::CurrentAccessTokenUserId() const {
    // Even a configured user id stays hidden until initialisation has completed.
    if (!initialized_ || settings_.facebookUserId.empty()) return std::nullopt;
    return settings_.facebookUserId;
}

void FacebookStandIn::LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                                  const std::optional<FacebookParameters>& parameters) {
    Engine::Json fields = {{"event", eventName}};
    // Presence decides, not the value: a sum of 0 is still written, and an empty parameter map
    // gives {} where an absent one leaves the member out.
    if (valueToSum) fields["valueToSum"] = Decimal(*valueToSum);
    if (parameters) {
        fields["parameters"] = Engine::Json::object();
        for (const auto& [key, value] : *parameters) fields["parameters"][key] = ToJson(value);
    }
    trace_.Write("LogAppEvent", fields);
}

void FacebookStandIn::Tick() {
    if (initialized_ || !initFrame_ || trace_.frame() < *initFrame_) return;
    // Set before the completion runs, so that CurrentAccessTokenUserId already answers inside it
    // and later Ticks return early.
    initialized_ = true;
    trace_.Write("Initialized", {{"loggedIn", !settings_.facebookUserId.empty()}});
    // Taken out first: the completion may call Init again.
    std::function<void()> complete = std::move(onInitComplete_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly, and before
    // the call, which would otherwise lose a completion newly given to Init.
    onInitComplete_ = nullptr;
    if (complete) complete();
}

}  // namespace Platform
