/*
 * Turns JSON overrides into analytics settings on an all-or-nothing basis. ApplyOverrides fills a
 * copy of the settings, hands the nested firebase object to ApplyFirebase, and assigns the copy
 * back only once the last check has passed. Load leaves the work to the StandInOverrides template,
 * instantiated with this settings type.
 */
#include "platform/analytics/analytics_stand_in_settings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/io/file_system.h"
#include "engine/log/log.h"
#include "engine/serialization/json_text.h"
#include "platform/analytics/firebase.h"
#include "platform/device/stand_in_override_fields.h"

namespace Platform {

namespace {

using StandInOverrides::ReadBool;
using StandInOverrides::ReadFrames;
using StandInOverrides::ReadText;

constexpr const char* kTag = "[AnalyticsStandIn]";

bool ApplyFirebase(const Engine::Json& document, FirebaseStandInSettings& firebase, std::string& problem) {
    // A document without the member is valid and changes nothing; a member of another kind, null
    // included, is refused.
    const auto at = document.find("firebase");
    if (at == document.end()) return true;
    if (!at->is_object()) {
        problem = "firebase is not an object";
        return false;
    }
    FirebaseStandInSettings read = firebase;
    if (!ReadText(*at, "start", read.start, problem) ||
        !ReadFrames(*at, "startFrames", read.startFrames, problem) ||
        !ReadText(*at, "messagingToken", read.messagingToken, problem) ||
        !ReadFrames(*at, "messagingTokenFrames", read.messagingTokenFrames, problem))
        return false;
    FirebaseDependencyStatus status;
    // The parse only checks the word: status is dropped and start stays text. "never" is let
    // through first because it means no answer at all, not a status.
    if (read.start != "never" && !ParseFirebaseDependencyStatus(read.start, status)) {
        problem = "firebase.start is neither \"never\" nor a dependency status such as \"Available\"";
        return false;
    }
    firebase = read;
    return true;
}

}  // namespace

bool AnalyticsStandInSettings::ApplyOverrides(const Engine::Json& document,
                                              AnalyticsStandInSettings& settings, std::string& problem) {
    if (!document.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    // The chain stops at the first bad member, when earlier ones are already stored, hence the
    // copy. With {"appMetricaActivates": false, "firebase": 3}, read already holds false when
    // ApplyFirebase refuses the 3, yet settings keeps its own value.
    AnalyticsStandInSettings read = settings;
    if (!ReadBool(document, "appMetricaActivates", read.appMetricaActivates, problem) ||
        !ReadFrames(document, "appMetricaActivationFrames", read.appMetricaActivationFrames, problem) ||
        !ReadText(document, "appsFlyerConversionData", read.appsFlyerConversionData, problem) ||
        !ReadBool(document, "facebookInitializes", read.facebookInitializes, problem) ||
        !ReadFrames(document, "facebookInitializationFrames", read.facebookInitializationFrames, problem) ||
        !ReadText(document, "facebookUserId", read.facebookUserId, problem) ||
        !ApplyFirebase(document, read.firebase, problem))
        return false;
    settings = read;
    return true;
}

AnalyticsStandInSettings AnalyticsStandInSettings::Load(const Engine::AssetStore& store,
                                                        const std::filesystem::path& dataDirectory) {
    return StandInOverrides::Load<AnalyticsStandInSettings>(store, dataDirectory, kTag, "analytics stand-in");
}

}  // namespace Platform
