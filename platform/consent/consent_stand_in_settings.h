#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/serialization/json.h"

namespace Engine {
class AssetStore;
}

namespace Platform {

// How the stand-in consent SDK answers ("Settings/ConsentStandInSettings"; the same members in
// consent.json in the data directory override it).
struct ConsentStandInSettings {
    static constexpr std::string_view kAssetName = "Settings/ConsentStandInSettings";
    static constexpr std::string_view kOverrideFile = "consent.json";

    // The status an update ends with (0 unknown, 1 not required, 2 required, 3 obtained), unless
    // statusByRegion names the device's region.
    int statusAfterUpdate = 2;
    std::map<std::string, int> statusByRegion;
    // The device's region as the SDK sees it ("de"); empty: none of statusByRegion applies.
    std::string region;
    // How an update ends: "ok", "error" or "never".
    std::string update = "ok";
    bool privacyOptionsRequired = true;
    // How a form load ends: "ok", "error" or "never".
    std::string formLoad = "ok";
    // How a shown form is answered: "consent", "deny", "error" or "ask" (the placeholder form with
    // Consent and Do not consent waits for a tap).
    std::string formAnswer = "ask";
    // The TCF purpose strings stored for each answer.
    std::string purposeConsentsGiven = "1111111111";
    std::string purposeConsentsDenied = "0000000000";
    // Frames from a call to its callback (at least one).
    int32_t answerFrames = 1;

    // Applies the members `document` has; false (and settings untouched) when one is wrong.
    static bool ApplyOverrides(const Engine::Json& document, ConsentStandInSettings& settings,
                               std::string& problem);
    // The defaults, the shipped asset, then consent.json; a source that cannot be used is one
    // warning and changes nothing.
    static ConsentStandInSettings Load(const Engine::AssetStore& store, const std::filesystem::path& dataDirectory);
};

}  // namespace Platform
