#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace Platform {

// Who hears AppsFlyer's attribution answers; each callback takes the SDK's text.
struct AppsFlyerConversionListener {
    std::function<void(const std::string&)> onConversionDataSuccess;
    std::function<void(const std::string&)> onConversionDataFail;
    std::function<void(const std::string&)> onAppOpenAttribution;
    std::function<void(const std::string&)> onAppOpenAttributionFailure;
};

// The AppsFlyer SDK as the game calls it. Main thread only; callbacks come on the main thread at
// a later frame.
class IAppsFlyer {
public:
    static constexpr size_t kMaxEventNameLength = 45;

    virtual ~IAppsFlyer() = default;
    virtual void setIsDebug(bool isDebug) = 0;
    virtual void initSDK(const std::string& devKey, const std::string& appId,
                         AppsFlyerConversionListener listener) = 0;
    virtual void startSDK() = 0;
    virtual void sendEvent(const std::string& eventName,
                           const std::map<std::string, std::string>& values) = 0;
    // The SDK's own debug log.
    virtual void AFLog(const std::string& method, const std::string& text) = 0;
};

}  // namespace Platform
