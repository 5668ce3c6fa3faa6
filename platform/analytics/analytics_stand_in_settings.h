#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/serialization/field_visitor.h"
#include "engine/serialization/json.h"

namespace Engine {
class AssetStore;
}

namespace Platform {

// How the Firebase stand-ins behave (the "firebase" member of the analytics stand-in settings).
struct FirebaseStandInSettings {
    // What the dependency check answers: a status name ("Available", "UnavailableOther", ...), or
    // "never": the check never ends.
    std::string start = "Available";
    // Frames from the check's start to its answer (at least one).
    int32_t startFrames = 1;
    // The push token Messaging issues this many frames after its first listener; empty: none.
    std::string messagingToken = "stand-in-push-token";
    int32_t messagingTokenFrames = 1;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("start", start);
        v.Field("startFrames", startFrames);
        v.Field("messagingToken", messagingToken);
        v.Field("messagingTokenFrames", messagingTokenFrames);
    }
};

// How the stand-in analytics services behave ("Settings/AnalyticsStandInSettings"; the same
// members in analytics.json in the data directory override it).
struct AnalyticsStandInSettings {
    static constexpr std::string_view kAssetName = "Settings/AnalyticsStandInSettings";
    static constexpr std::string_view kOverrideFile = "analytics.json";

    // AppMetrica reports itself activated this many frames after Activate; false: never.
    bool appMetricaActivates = true;
    int32_t appMetricaActivationFrames = 2;
    // The conversion data AppsFlyer hands its listener a frame after start ("organic",
    // "non_organic"); empty: the conversion data request fails.
    std::string appsFlyerConversionData = "organic";
    // Frames the Facebook SDK takes to initialise; false: it never does.
    bool facebookInitializes = true;
    int32_t facebookInitializationFrames = 1;
    // The user id of Facebook's current access token; empty: no one is logged in.
    std::string facebookUserId;
    FirebaseStandInSettings firebase;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("appMetricaActivates", appMetricaActivates);
        v.Field("appMetricaActivationFrames", appMetricaActivationFrames);
        v.Field("appsFlyerConversionData", appsFlyerConversionData);
        v.Field("facebookInitializes", facebookInitializes);
        v.Field("facebookInitializationFrames", facebookInitializationFrames);
        v.Field("facebookUserId", facebookUserId);
        v.Field("firebase", firebase);
    }

    // The asset, overridden member by member by analytics.json in the data directory; a document
    // that does not read is one warning and overrides nothing.
    static AnalyticsStandInSettings Load(const Engine::AssetStore& store,
                                         const std::filesystem::path& dataDirectory);
    // Applies the members of a JSON document over `settings`; false (settings unchanged, `problem`
    // saying why) when it is no object or a member has the wrong kind or range.
    static bool ApplyOverrides(const Engine::Json& document, AnalyticsStandInSettings& settings,
                               std::string& problem);
};

}  // namespace Platform
