#include "platform/analytics/analytics_stand_in_settings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/io/file_system.h"
#include "engine/log/log.h"
#include "engine/serialization/json_text.h"
#include "platform/device/stand_in_override_fields.h"

namespace Platform {

namespace {

using StandInOverrides::ReadBool;
using StandInOverrides::ReadFrames;
using StandInOverrides::ReadText;

constexpr const char* kTag = "[AnalyticsStandIn]";

}  // namespace

bool AnalyticsStandInSettings::ApplyOverrides(const Engine::Json& document,
                                              AnalyticsStandInSettings& settings, std::string& problem) {
    if (!document.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    AnalyticsStandInSettings read = settings;
    if (!ReadBool(document, "appMetricaActivates", read.appMetricaActivates, problem) ||
        !ReadFrames(document, "appMetricaActivationFrames", read.appMetricaActivationFrames, problem) ||
        !ReadText(document, "appsFlyerConversionData", read.appsFlyerConversionData, problem) ||
        !ReadBool(document, "facebookInitializes", read.facebookInitializes, problem) ||
        !ReadFrames(document, "facebookInitializationFrames", read.facebookInitializationFrames, problem) ||
        !ReadText(document, "facebookUserId", read.facebookUserId, problem))
        return false;
    settings = read;
    return true;
}

AnalyticsStandInSettings AnalyticsStandInSettings::Load(const Engine::AssetStore& store,
                                                        const std::filesystem::path& dataDirectory) {
    AnalyticsStandInSettings settings;
    std::string problem;
    if (store.Exists(kAssetName)) {
        const Engine::JsonAsset asset = store.ReadJson(kAssetName);
        if (!asset || !ApplyOverrides(*asset.document, settings, problem))
            Engine::Log::Warning("{} {}: {}; the default analytics stand-in settings apply", kTag, asset.file,
                                 asset ? problem : asset.error);
    }
    if (dataDirectory.empty()) return settings;
    const std::filesystem::path file = dataDirectory / kOverrideFile;
    Engine::IoValue<std::string> text = Engine::FileSystem::ReadAllText(file, 1u << 20);
    if (!text && text.notFound()) return settings;
    if (!text) {
        // Something that is no file of ours (a pipe, a device, a folder) stands there.
        Engine::Log::Warning("{} {}; it overrides nothing", kTag, text.error());
        return settings;
    }
    Engine::Json document;
    std::string error;
    if (!Engine::ParseJson(text.value(), document, error))
        problem = "malformed JSON: " + error;
    else if (ApplyOverrides(document, settings, problem))
        return settings;
    Engine::Log::Warning("{} {}: {}; it overrides nothing", kTag, file.string(), problem);
    return settings;
}

}  // namespace Platform
