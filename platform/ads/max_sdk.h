#pragma once
#include <string>

#include "engine/core/event.h"

namespace Platform {

// What the ad mediation SDK tells about one ad in its callbacks.
struct MaxAdInfo {
    std::string AdUnitIdentifier;
    std::string Placement;
    std::string CreativeIdentifier;
    std::string NetworkName;
    std::string NetworkPlacement;
    double Revenue = 0.0;
};

// Why a load or a display failed.
struct MaxErrorInfo {
    int Code = 0;
    std::string Message;
};

// What the SDK learnt when it initialised.
struct MaxSdkConfiguration {
    std::string CountryCode;
};

enum class MaxBannerPosition { BottomCenter };

struct MaxColor {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
};

// The SDK's callbacks, per format, as events on the main thread.
struct MaxSdkCallbacks {
    Engine::Event<MaxSdkConfiguration> OnSdkInitializedEvent;
    struct Interstitial {
        Engine::Event<MaxAdInfo> OnAdLoadedEvent;
        Engine::Event<std::string, MaxErrorInfo> OnAdLoadFailedEvent;
        Engine::Event<MaxAdInfo, MaxErrorInfo> OnAdDisplayFailedEvent;
        Engine::Event<MaxAdInfo> OnAdDisplayedEvent;
        Engine::Event<MaxAdInfo> OnAdHiddenEvent;
        Engine::Event<MaxAdInfo> OnAdClickedEvent;
        Engine::Event<MaxAdInfo> OnAdRevenuePaidEvent;
    } Interstitial;
    struct Rewarded {
        Engine::Event<MaxAdInfo> OnAdLoadedEvent;
        Engine::Event<std::string, MaxErrorInfo> OnAdLoadFailedEvent;
        Engine::Event<MaxAdInfo, MaxErrorInfo> OnAdDisplayFailedEvent;
        Engine::Event<MaxAdInfo> OnAdDisplayedEvent;
        Engine::Event<MaxAdInfo> OnAdClickedEvent;
        Engine::Event<MaxAdInfo> OnAdHiddenEvent;
        Engine::Event<MaxAdInfo> OnAdReceivedRewardEvent;
        Engine::Event<MaxAdInfo> OnAdRevenuePaidEvent;
    } Rewarded;
    struct Banner {
        Engine::Event<MaxAdInfo> OnAdLoadedEvent;
        Engine::Event<std::string, MaxErrorInfo> OnAdLoadFailedEvent;
        Engine::Event<MaxAdInfo> OnAdClickedEvent;
        Engine::Event<MaxAdInfo> OnAdCollapsedEvent;
        Engine::Event<MaxAdInfo> OnAdExpandedEvent;
        Engine::Event<MaxAdInfo> OnAdRevenuePaidEvent;
    } Banner;
};

// The ad mediation SDK's calls, as the adapter uses them. Callbacks come on the main thread at a
// later frame, never inside the call that caused them.
class IMaxSdk {
public:
    virtual ~IMaxSdk() = default;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual MaxSdkConfiguration GetSdkConfiguration() const = 0;
    // The consent flow sets it.
    virtual void SetHasUserConsent(bool hasUserConsent) = 0;
    // Whether a user consent was set in this run, and its value (false when none was).
    virtual bool IsUserConsentSet() const = 0;
    virtual bool HasUserConsent() const = 0;
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                  const std::string& customData) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                const std::string& customData) = 0;
    virtual void CreateBanner(const std::string& adUnitId, MaxBannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, MaxColor color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void ShowMediationDebugger() = 0;
    virtual MaxSdkCallbacks& Callbacks() = 0;
};

}  // namespace Platform
