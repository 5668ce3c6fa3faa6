#pragma once
// Kept with the other game configs: the config module binds every type it knows from "Configs/"
// before the ads module installs, and the persistence layer cannot see the advertising services.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/field_visitor.h"
#include "persistence/configs/config.h"

namespace Thornvale::Ads {

// One placement's own waiting time, which replaces the global one for it.
struct PlacementCappingSetup {
    // Compared exactly, letter case included.
    std::string Placement;
    float TimeCapping = 0.0f;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("Placement", Placement);
        v.Field("TimeCapping", TimeCapping);
    }
};

// The advertising framework's tuning: the two switches' first state, the levels from which
// interstitials and banners may appear, and how long after an ad the next interstitial waits.
// Remote values replace any of it; the switches read it once, at module initialisation.
class AdsConfig final : public Configs::TypedConfig<AdsConfig> {
public:
    static constexpr std::string_view kTypeName = "AdsConfig";

    bool InterstitialEnabled = true;
    bool RewardedEnabled = true;
    int32_t LevelToShowAd = 3;
    float GlobalTimeCapping = 30.0f;
    std::vector<PlacementCappingSetup> SpecificTimeCappings;
    // Interstitial placements that still show while ads are disabled.
    std::vector<std::string> IgnoreDisablerPlacements;
    bool ShowBanner = false;
    int32_t LevelToShowBanner = 3;

    void Visit(Engine::FieldVisitor& v) override {
        v.Field("InterstitialEnabled", InterstitialEnabled);
        v.Field("RewardedEnabled", RewardedEnabled);
        v.Field("LevelToShowAd", LevelToShowAd);
        v.Field("GlobalTimeCapping", GlobalTimeCapping);
        v.Field("SpecificTimeCappings", SpecificTimeCappings);
        v.Field("IgnoreDisablerPlacements", IgnoreDisablerPlacements);
        v.Field("ShowBanner", ShowBanner);
        v.Field("LevelToShowBanner", LevelToShowBanner);
    }
};

}  // namespace Thornvale::Ads
