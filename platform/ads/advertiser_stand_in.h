#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/io/trace_file.h"
#include "engine/serialization/json.h"
#include "platform/ads/advertiser_stand_in_settings.h"
#include "platform/ads/max_sdk.h"

namespace Engine {
class World;
class AssetStore;
class GameObject;
}  // namespace Engine

namespace Platform {

// Stands in for the ad mediation SDK: loads that end as configured, one per call and in order
// (ok, fail:CODE, never); shows that stay on screen for a delay counted on the game's fixed
// steps and end with the configured outcome, or ask whoever is at the screen (Watch or Cancel);
// a banner that is only remembered. Every callback comes at a later fixed step, never inside the
// call. Every call and every end is a JSON line in <data dir>/trace/ads.jsonl; the SDK key never
// is. Main thread only.
class AdvertiserStandIn final : public IMaxSdk, public Engine::IFixedTickable {
public:
    // An empty data directory keeps no trace and reads no ads.json.
    AdvertiserStandIn(Engine::World& world, AdvertiserStandInSettings settings,
                      std::filesystem::path dataDirectory);
    ~AdvertiserStandIn() override;

    // The settings asset, overridden member by member by ads.json in the data directory; a
    // document that does not read is one warning and leaves what it would have overridden.
    static AdvertiserStandInSettings LoadSettings(const Engine::AssetStore& store,
                                                  const std::filesystem::path& dataDirectory);
    // Applies the members of a JSON document over `settings`; false (settings unchanged, `problem`
    // saying why) when it is no object or a member has the wrong kind or range. An unknown
    // outcome word is only a warning: "ok" for loads, "ask" for shows.
    static bool ApplyOverrides(const Engine::Json& document, AdvertiserStandInSettings& settings,
                               std::string& problem);

    // IMaxSdk
    void SetSdkKey(const std::string& sdkKey) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }
    MaxSdkConfiguration GetSdkConfiguration() const override { return {settings_.countryCode}; }
    void SetHasUserConsent(bool hasUserConsent) override;
    bool IsUserConsentSet() const override { return userConsentSet_; }
    bool HasUserConsent() const override { return hasUserConsent_; }
    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                          const std::string& customData) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData) override;
    void CreateBanner(const std::string& adUnitId, MaxBannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, MaxColor color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void ShowMediationDebugger() override;
    MaxSdkCallbacks& Callbacks() override { return callbacks_; }

    // Loading from now on succeeds (true: both formats become ready) or never ends (false).
    void SetAdsLoaded(bool loaded);
    // The answer to an asked show: Watch (true) or Cancel; false when nothing is asking.
    bool Answer(bool watch);
    // The placeholder window an asked show opens: its format, its placement, Watch and Cancel.
    static constexpr std::string_view kWindowTemplate = "UI/StandIns/MediationAdWindow";
    // Raised when a show asks, with its format ("interstitial", "rewarded") and placement.
    Engine::Event<std::string, std::string>& Asking() { return asking_; }

    bool showing() const { return showing_.has_value(); }
    bool asking() const { return showing_ && showing_->asking; }
    bool bannerShown() const { return bannerShown_; }
    bool hasUserConsent() const { return hasUserConsent_; }
    const AdvertiserStandInSettings& settings() const { return settings_; }
    AdvertiserStandInSettings& mutableSettings() { return settings_; }
    const std::filesystem::path& traceFile() const { return traceFile_; }

    void FixedTick() override;

private:
    struct Format {
        explicit Format(const char* formatName) : name(formatName) {}
        const char* name;
        std::string adUnitId;
        bool ready = false;
        size_t loads = 0;
        const std::vector<std::string>* outcomes = nullptr;
    };
    struct Showing {
        bool rewarded = false;
        std::string adUnitId;
        std::string placement;
        std::string outcome;
        double remaining = 0.0;
        bool asking = false;
        bool warned = false;
    };
    void Load(Format& format, bool rewarded);
    void Show(bool rewarded, const std::string& adUnitId, const std::string& placement);
    void End(std::string outcome);
    MaxAdInfo InfoOf(const std::string& adUnitId, const std::string& placement) const;
    void OpenWindow(bool rewarded, const std::string& placement);
    void CloseWindow();
    void Later(std::function<void()> callback) { later_.push_back(std::move(callback)); }
    void Trace(std::string_view call, Engine::Json fields);

    Engine::World* world_;
    AdvertiserStandInSettings settings_;
    std::filesystem::path traceFile_;
    std::unique_ptr<Engine::TraceFile> trace_;
    MaxSdkCallbacks callbacks_;
    Format interstitial_{"interstitial"};
    Format rewarded_{"rewarded"};
    std::string bannerUnit_;
    bool bannerCreated_ = false;
    bool bannerShown_ = false;
    bool initialized_ = false;
    bool hasUserConsent_ = false;
    bool userConsentSet_ = false;
    std::optional<Showing> showing_;
    std::deque<std::function<void()>> later_;
    Engine::Event<std::string, std::string> asking_;
    Engine::Ref<Engine::GameObject> window_;
    std::vector<Engine::Connection> windowButtons_;
};

}  // namespace Platform
