#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/field_visitor.h"

namespace Platform {

// How a shown advertisement ends, in the older single-word form of `result`.
enum class AdShowOutcome : int32_t { Watched = 0, Closed = 1, NotAvailable = 2, Clicked = 4 };
inline constexpr Engine::EnumEntry kAdShowOutcomeNames[] = {
    {"Watched", 0}, {"Closed", 1}, {"NotAvailable", 2}, {"Clicked", 4}};
constexpr Engine::EnumNames FieldEnumNames(AdShowOutcome) {
    return {"AdShowOutcome", kAdShowOutcomeNames};
}
std::string_view NameOf(AdShowOutcome outcome);

// What the stand-in ad mediation answers ("Settings/AdvertiserStandInSettings"; the same members
// in ads.json in the data directory override it).
struct AdvertiserStandInSettings {
    static constexpr std::string_view kAssetName = "Settings/AdvertiserStandInSettings";
    static constexpr std::string_view kOverrideFile = "ads.json";

    // Rewarded and interstitial advertisements load; false: no load ever ends.
    bool adsLoaded = true;
    // How every shown advertisement ends, unless showOutcome says otherwise.
    AdShowOutcome result = AdShowOutcome::Watched;
    // Seconds of game time (fixed steps) an advertisement is on screen before it ends.
    float delaySeconds = 0.5f;
    // When given, replaces the configured global capping for the run.
    float cappingSeconds = 0.0f;
    bool cappingGiven = false;
    // Each load of a format takes the next word: "ok", "fail:CODE" or "never"; past the list, "ok".
    std::vector<std::string> interstitialLoads;
    std::vector<std::string> rewardedLoads;
    std::vector<std::string> bannerLoads;
    // "ask", "watched", "clicked", "closed_early", "display_failed" or "never"; empty: `result`.
    std::string showOutcome;
    // In a headless run an asked show answers itself (Watch) after this long, with one warning; 0
    // waits for Watch or Cancel, as a windowed run always does.
    float autoAnswerSeconds = 1.0f;
    // Revenue each displayed ad pays, in USD; 0 pays nothing.
    double revenuePerImpression = 0.0;
    // The network that served each ad, as the revenue reports name it.
    std::string revenueNetwork = "StandIn";
    // The SDK configuration's country code.
    std::string countryCode = "US";

    void Visit(Engine::FieldVisitor& v) {
        v.Field("adsLoaded", adsLoaded);
        v.Field("result", result);
        v.Field("delaySeconds", delaySeconds);
        v.Field("cappingSeconds", cappingSeconds);
        v.Field("interstitialLoads", interstitialLoads);
        v.Field("rewardedLoads", rewardedLoads);
        v.Field("bannerLoads", bannerLoads);
        v.Field("showOutcome", showOutcome);
        v.Field("autoAnswerSeconds", autoAnswerSeconds);
        v.Field("revenuePerImpression", revenuePerImpression);
        v.Field("revenueNetwork", revenueNetwork);
        v.Field("countryCode", countryCode);
    }
};

}  // namespace Platform
