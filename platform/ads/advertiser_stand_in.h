#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/io/trace_file.h"
#include "engine/serialization/json.h"
#include "platform/ads/advertiser_stand_in_settings.h"

namespace Engine {
class World;
class AssetStore;
}  // namespace Engine

namespace Platform {

// Stands in for the ad mediation SDK: rewarded and interstitial advertisements that are loaded or
// not, and that end, after a delay counted on the game's fixed steps, with the configured outcome;
// a banner that is only remembered. One advertisement shows at a time. Every call and every end is
// a JSON line in <data dir>/trace/ads.jsonl. Main thread only.
class AdvertiserStandIn final : public Engine::IFixedTickable {
public:
    using Done = std::function<void(AdShowOutcome)>;

    // An empty data directory keeps no trace and reads no ads.json.
    AdvertiserStandIn(Engine::World& world, AdvertiserStandInSettings settings,
                      std::filesystem::path dataDirectory);
    ~AdvertiserStandIn() override;

    // The settings asset, overridden member by member by ads.json in the data directory; a
    // document that does not read is one warning and leaves what it would have overridden.
    static AdvertiserStandInSettings LoadSettings(const Engine::AssetStore& store,
                                                  const std::filesystem::path& dataDirectory);
    // Applies the members of a JSON document over `settings`; false (settings unchanged, `problem`
    // saying why) when it is no object or a member has the wrong kind or range.
    static bool ApplyOverrides(const Engine::Json& document, AdvertiserStandInSettings& settings,
                               std::string& problem);

    bool IsRewardedLoaded() const;
    bool IsInterstitialLoaded() const;
    // Raised with the new answer when loading changes.
    Engine::Event<bool>& LoadedChanged() { return loadedChanged_; }
    void SetAdsLoaded(bool loaded);

    // Shows one: `done` runs once with the outcome after the delay, or at once with NotAvailable
    // when none is loaded or another is showing.
    void ShowRewarded(const std::string& placement, Done done);
    void ShowInterstitial(const std::string& placement, Done done);
    void ShowBanner(int level);
    void HideBanner();

    bool showing() const { return showing_.has_value(); }
    bool bannerShown() const { return bannerShown_; }
    const AdvertiserStandInSettings& settings() const { return settings_; }
    AdvertiserStandInSettings& mutableSettings() { return settings_; }
    const std::filesystem::path& traceFile() const { return traceFile_; }

    void FixedTick() override;

private:
    struct Showing {
        std::string format;
        std::string placement;
        double remaining = 0.0;
        Done done;
    };
    void Show(std::string_view format, const std::string& placement, Done done);
    void Trace(std::string_view call, Engine::Json fields);

    Engine::World* world_;
    AdvertiserStandInSettings settings_;
    std::filesystem::path traceFile_;
    std::unique_ptr<Engine::TraceFile> trace_;
    std::optional<Showing> showing_;
    bool bannerShown_ = false;
    Engine::Event<bool> loadedChanged_;
};

}  // namespace Platform
