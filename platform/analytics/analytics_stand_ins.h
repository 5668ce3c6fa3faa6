#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/di/lifecycle_interfaces.h"
#include "platform/analytics/analytics_stand_in_settings.h"
#include "platform/analytics/app_metrica.h"
#include "platform/analytics/apps_flyer.h"
#include "platform/analytics/facebook_sdk.h"
#include "platform/analytics/stand_in_trace.h"

namespace Engine {
class World;
}

namespace Platform {

// Stands in for AppMetrica: activation completes the configured number of frames after
// Activate (or never); every call is a line in <data dir>/trace/appmetrica.jsonl, an event with
// its parameters as typed JSON. The API key is traced as "<set>" or "<empty>" only.
class AppMetricaStandIn final : public IAppMetrica {
public:
    static constexpr std::string_view kTraceFile = "appmetrica.jsonl";

    AppMetricaStandIn(Engine::World& world, AnalyticsStandInSettings settings,
                      const std::filesystem::path& dataDirectory);

    void Activate(const AppMetricaConfig& config) override;
    bool IsActivated() override;
    std::string LibraryVersion() const override { return "7.0.0-stand-in"; }
    void ReportEvent(const std::string& eventName) override;
    void ReportEvent(const std::string& eventName, const std::string& json) override;
    void SendEventsBuffer() override;

    const std::filesystem::path& traceFile() const { return trace_.file(); }

private:
    AnalyticsStandInSettings settings_;
    StandInTrace trace_;
    std::optional<int64_t> activationFrame_;
    bool activated_ = false;
};

// Stands in for AppsFlyer: startSDK hands the configured conversion data to the listener at the
// next frame; every call is a line in <data dir>/trace/appsflyer.jsonl. The developer key and the
// app id are traced as "<set>" or "<empty>" only.
class AppsFlyerStandIn final : public IAppsFlyer, public Engine::ITickable {
public:
    static constexpr std::string_view kTraceFile = "appsflyer.jsonl";

    AppsFlyerStandIn(Engine::World& world, AnalyticsStandInSettings settings,
                     const std::filesystem::path& dataDirectory);

    void setIsDebug(bool isDebug) override;
    void initSDK(const std::string& devKey, const std::string& appId,
                 AppsFlyerConversionListener listener) override;
    void startSDK() override;
    void sendEvent(const std::string& eventName, const std::map<std::string, std::string>& values) override;
    void logAdRevenue(const AFAdRevenueData& data,
                      const AFAdRevenueParameters& additionalParameters) override;
    // Traced as "<set>" or "<empty>": the token is the device's secret.
    void updateServerUninstallToken(const std::string& token) override;
    void AFLog(const std::string& method, const std::string& text) override;
    void Tick() override;

    bool started() const { return started_; }
    const std::filesystem::path& traceFile() const { return trace_.file(); }

private:
    AnalyticsStandInSettings settings_;
    StandInTrace trace_;
    AppsFlyerConversionListener listener_;
    std::deque<std::function<void()>> later_;
    bool started_ = false;
};

// Stands in for the Facebook SDK: Init completes the configured number of frames later (or
// never) and then calls its completion; every call is a line in <data dir>/trace/facebook.jsonl.
class FacebookStandIn final : public IFacebookSdk, public Engine::ITickable {
public:
    static constexpr std::string_view kTraceFile = "facebook.jsonl";

    FacebookStandIn(Engine::World& world, AnalyticsStandInSettings settings,
                    const std::filesystem::path& dataDirectory);

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    std::optional<std::string> CurrentAccessTokenUserId() const override;
    void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                     const std::optional<FacebookParameters>& parameters) override;
    void Tick() override;

    const std::filesystem::path& traceFile() const { return trace_.file(); }

private:
    AnalyticsStandInSettings settings_;
    StandInTrace trace_;
    std::optional<int64_t> initFrame_;
    std::function<void()> onInitComplete_;
    bool initialized_ = false;
};

}  // namespace Platform
