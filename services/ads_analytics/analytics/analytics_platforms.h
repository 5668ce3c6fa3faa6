#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/fwd.h"
#include "services/ads_analytics/analytics/analytics_services_settings.h"
#include "services/ads_analytics/analytics/i_analytics.h"

namespace Platform {
class IAppMetrica;
class IAppsFlyer;
class IFacebookSdk;
}  // namespace Platform

namespace Thornvale::Analytics {

// A value as the services' texts show it: integers in decimal digits, flags "True" or "False",
// floats in their shortest decimal form, texts unchanged.
std::string ValueText(const ::Bowfolk::AnalyticsValue& value);

}  // namespace Thornvale::Analytics

namespace Thornvale::Analytics::AppMetrica {

// AppMetrica: tags "appmetrica" and "am"; parameters go as one indented JSON object, and the
// settings' flush events make the SDK send its buffer at once.
class AppMetricaAnalyticsPlatform final : public IAnalyticsPlatform {
public:
    AppMetricaAnalyticsPlatform(std::shared_ptr<Platform::IAppMetrica> sdk,
                                std::shared_ptr<Settings::AppMetricaSettings> settings);
    explicit AppMetricaAnalyticsPlatform(Engine::Injector& injector);

    std::vector<std::string> Tags() override { return {"appmetrica", "am"}; }
    void TrackGameEvent(const std::string& eventName) override;
    void TrackGameEvent(const std::string& eventName, const std::string& paramName, int32_t param) override;
    void TrackGameEvent(const std::string& eventName, const std::string& paramName,
                        const std::string& param) override;
    void TrackGameEvent(const std::string& eventName, const ParameterDictionary& parameters) override;

    // The parameters as AppMetrica takes them: one member a line, each value in its kind.
    static std::string ToJson(const ParameterDictionary& parameters);

private:
    void FlushIfNeeded(const std::string& eventName);

    std::shared_ptr<Platform::IAppMetrica> sdk_;
    std::shared_ptr<Settings::AppMetricaSettings> settings_;
};

}  // namespace Thornvale::Analytics::AppMetrica

namespace Thornvale::Analytics::Appsflyer {

// AppsFlyer: tags "appsflyer" and "af"; parameters go as texts.
class AppsFlyerAnalyticsPlatform final : public IAnalyticsPlatform {
public:
    explicit AppsFlyerAnalyticsPlatform(std::shared_ptr<Platform::IAppsFlyer> sdk);
    explicit AppsFlyerAnalyticsPlatform(Engine::Injector& injector);

    std::vector<std::string> Tags() override { return {"appsflyer", "af"}; }
    void TrackGameEvent(const std::string& eventName) override;
    void TrackGameEvent(const std::string& eventName, const std::string& paramName, int32_t param) override;
    void TrackGameEvent(const std::string& eventName, const std::string& paramName,
                        const std::string& param) override;
    void TrackGameEvent(const std::string& eventName, const ParameterDictionary& parameters) override;

private:
    std::shared_ptr<Platform::IAppsFlyer> sdk_;
    const std::map<std::string, std::string> empty_;
};

}  // namespace Thornvale::Analytics::Appsflyer

namespace Thornvale::Analytics::Facebook {

// Facebook: tags "Facebook" and "fb"; nothing goes before the SDK has initialised, and what is
// tracked before is dropped.
class FacebookAnalyticsPlatform final : public IAnalyticsPlatform {
public:
    explicit FacebookAnalyticsPlatform(std::shared_ptr<Platform::IFacebookSdk> sdk);
    explicit FacebookAnalyticsPlatform(Engine::Injector& injector);

    std::vector<std::string> Tags() override { return {"Facebook", "fb"}; }
    void TrackGameEvent(const std::string& eventName) override;
    void TrackGameEvent(const std::string& eventName, const std::string& paramName, int32_t param) override;
    void TrackGameEvent(const std::string& eventName, const std::string& paramName,
                        const std::string& param) override;
    void TrackGameEvent(const std::string& eventName, const ParameterDictionary& parameters) override;

private:
    std::shared_ptr<Platform::IFacebookSdk> sdk_;
};

}  // namespace Thornvale::Analytics::Facebook

namespace Thornvale::Analytics::Debug {

// Every event as one information line (its tag "debug" makes the facade send it everything).
class DebugAnalyticsPlatform final : public IAnalyticsPlatform {
public:
    std::vector<std::string> Tags() override { return {"debug"}; }
    void TrackGameEvent(const std::string& eventName) override;
    void TrackGameEvent(const std::string& eventName, const std::string& paramName, int32_t param) override;
    void TrackGameEvent(const std::string& eventName, const std::string& paramName,
                        const std::string& param) override;
    void TrackGameEvent(const std::string& eventName, const ParameterDictionary& parameters) override;
};

}  // namespace Thornvale::Analytics::Debug
