#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/serialization/field_visitor.h"

namespace Platform {

// How a shown advertisement ends, as the stand-in mediation reports it.
enum class AdShowOutcome : int32_t { Watched = 0, Closed = 1, NotAvailable = 2, Clicked = 4 };
inline constexpr Engine::EnumEntry kAdShowOutcomeNames[] = {
    {"Watched", 0}, {"Closed", 1}, {"NotAvailable", 2}, {"Clicked", 4}};
constexpr Engine::EnumNames FieldEnumNames(AdShowOutcome) {
    return {"AdShowOutcome", kAdShowOutcomeNames};
}
std::string_view NameOf(AdShowOutcome outcome);

// What the stand-in advertiser answers ("Settings/AdvertiserStandInSettings"; the same members in
// ads.json in the data directory override it).
struct AdvertiserStandInSettings {
    static constexpr std::string_view kAssetName = "Settings/AdvertiserStandInSettings";
    static constexpr std::string_view kOverrideFile = "ads.json";

    // Rewarded and interstitial advertisements are loaded and may be shown.
    bool adsLoaded = true;
    // How every shown advertisement ends.
    AdShowOutcome result = AdShowOutcome::Watched;
    // Seconds of game time (fixed steps) an advertisement takes before it reports its end.
    float delaySeconds = 0.5f;
    // The least time between two advertisements of any placement.
    float cappingSeconds = 0.0f;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("adsLoaded", adsLoaded);
        v.Field("result", result);
        v.Field("delaySeconds", delaySeconds);
        v.Field("cappingSeconds", cappingSeconds);
    }
};

}  // namespace Platform
