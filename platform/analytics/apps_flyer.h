#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

// The mediation service an ad revenue came through, as AppsFlyer names them.
enum class MediationNetwork {
    GoogleAdMob,
    IronSource,
    ApplovinMax,
    Fyber,
    Appodeal,
    Admost,
    Topon,
    Tradplus,
    Yandex,
    ChartBoost,
    Unity,
    ToponPte,
    Custom,
    DirectMonetization
};
std::string_view NameOf(MediationNetwork network);

// One ad revenue as AppsFlyer takes it: who served it, through which mediation, in what currency.
struct AFAdRevenueData {
    std::string monetizationNetwork;
    MediationNetwork mediationNetwork = MediationNetwork::ApplovinMax;
    std::string currencyIso4217Code;
    double eventRevenue = 0.0;
};

// The additional parameters of an ad revenue, text to text, in the order given.
using AFAdRevenueParameters = std::vector<std::pair<std::string, std::string>>;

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
    // Reports one ad revenue.
    virtual void logAdRevenue(const AFAdRevenueData& data,
                              const AFAdRevenueParameters& additionalParameters) = 0;
    // Hands over the device's push token, with which AppsFlyer measures uninstalls.
    virtual void updateServerUninstallToken(const std::string& token) = 0;
    // The SDK's own debug log.
    virtual void AFLog(const std::string& method, const std::string& text) = 0;
};

}  // namespace Platform
