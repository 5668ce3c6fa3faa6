#pragma once
#include <string>
#include <vector>

#include "engine/serialization/field_visitor.h"

// The analytics services' keys and options, one settings asset each. The shipped files hold empty
// keys; a deployment ships its own, as it does its save encryption settings. No key reaches a log
// or a trace.

namespace Thornvale::Analytics::AppMetrica::Settings {

// "Settings/AppMetricaSettings": what AppMetrica is activated with.
class AppMetricaSettings {
public:
    std::string ApiKey;
    bool ExceptionsReporting = true;
    int32_t SessionTimeoutSeconds = 300;
    bool LocationTracking = false;
    bool Logs = true;
    bool HandleFirstActivation = false;
    bool StatisticsSending = true;
    // Events after which the SDK sends what it holds at once.
    std::vector<std::string> FlushEvents{"level_start", "level_finish", "tutorial"};

    void Visit(Engine::FieldVisitor& v) {
        v.Field("ApiKey", ApiKey);
        v.Field("ExceptionsReporting", ExceptionsReporting);
        v.Field("SessionTimeoutSeconds", SessionTimeoutSeconds);
        v.Field("LocationTracking", LocationTracking);
        v.Field("Logs", Logs);
        v.Field("HandleFirstActivation", HandleFirstActivation);
        v.Field("StatisticsSending", StatisticsSending);
        v.Field("FlushEvents", FlushEvents);
    }
};

}  // namespace Thornvale::Analytics::AppMetrica::Settings

namespace Thornvale::Analytics::Appsflyer::Settings {

// "Settings/AppsFlyerSettings": AppsFlyer's developer key, the iOS app id and SDK logging.
class AppsFlyerSettings {
public:
    bool IsDebugLog = false;
    std::string AppsFlyerDeveloperKey;
    std::string IosAppId;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("IsDebugLog", IsDebugLog);
        v.Field("AppsFlyerDeveloperKey", AppsFlyerDeveloperKey);
        v.Field("IosAppId", IosAppId);
    }
};

}  // namespace Thornvale::Analytics::Appsflyer::Settings

namespace Thornvale::Analytics::Facebook {

// "Settings/FacebookSettings": the Facebook SDK's app id (digits) and client token.
class FacebookSettings {
public:
    std::string AppId;
    std::string ClientToken;

    bool HasValidAppId() const {
        return !AppId.empty() && AppId.find_first_not_of("0123456789") == std::string::npos;
    }

    void Visit(Engine::FieldVisitor& v) {
        v.Field("AppId", AppId);
        v.Field("ClientToken", ClientToken);
    }
};

}  // namespace Thornvale::Analytics::Facebook
