#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/assets/asset_store.h"
#include "engine/io/file_system.h"
#include "engine/log/log.h"
#include "engine/serialization/json.h"
#include "engine/serialization/json_text.h"

namespace Platform::StandInOverrides {

// The optional fields of a stand-in's override file (<data dir>/<service>.json): a field that is
// absent keeps the value it had; one of the wrong kind is a problem the caller reports in one
// line, and the whole file is then left out.

inline bool ReadBool(const Engine::Json& document, const char* name, bool& out, std::string& problem) {
    const auto at = document.find(name);
    if (at == document.end()) return true;
    if (!at->is_boolean()) {
        problem = std::string(name) + " is not true or false";
        return false;
    }
    out = at->get<bool>();
    return true;
}

// Nobody waits longer than a million frames for an answer; a larger number is a typing slip.
inline constexpr int64_t kMaxFrames = 1'000'000;

inline bool ReadFrames(const Engine::Json& document, const char* name, int32_t& out, std::string& problem) {
    const auto at = document.find(name);
    if (at == document.end()) return true;
    if (!at->is_number_integer() || at->get<int64_t>() < 0 || at->get<int64_t>() > kMaxFrames) {
        problem = std::string(name) + " is not a whole number of frames from 0 to 1000000";
        return false;
    }
    out = static_cast<int32_t>(at->get<int64_t>());
    return true;
}

inline bool ReadText(const Engine::Json& document, const char* name, std::string& out, std::string& problem) {
    const auto at = document.find(name);
    if (at == document.end()) return true;
    if (!at->is_string()) {
        problem = std::string(name) + " is not a text";
        return false;
    }
    out = at->get<std::string>();
    return true;
}

// A stand-in's settings: the defaults, then the shipped asset Settings::kAssetName, then
// <data dir>/Settings::kOverrideFile, each through Settings::ApplyOverrides. A source that cannot be
// read or applied is one warning naming it (`what` names the defaults in it), and the settings stay
// as they were before that source.
template <typename Settings>
Settings Load(const Engine::AssetStore& store, const std::filesystem::path& dataDirectory, const char* tag,
              std::string_view what) {
    Settings settings;
    std::string problem;
    if (store.Exists(Settings::kAssetName)) {
        const Engine::JsonAsset asset = store.ReadJson(Settings::kAssetName);
        if (!asset || !Settings::ApplyOverrides(*asset.document, settings, problem))
            Engine::Log::Warning("{} {}: {}; the default {} settings apply", tag, asset.file,
                                 asset ? problem : asset.error, what);
    }
    if (dataDirectory.empty()) return settings;
    const std::filesystem::path file = dataDirectory / Settings::kOverrideFile;
    Engine::IoValue<std::string> text = Engine::FileSystem::ReadAllText(file, 1u << 20);
    if (!text && text.notFound()) return settings;
    if (!text) {
        // Something that is no file of ours (a pipe, a device, a folder) stands there.
        Engine::Log::Warning("{} {}; it overrides nothing", tag, text.error());
        return settings;
    }
    Engine::Json document;
    std::string error;
    if (!Engine::ParseJson(text.value(), document, error))
        problem = "malformed JSON: " + error;
    else if (Settings::ApplyOverrides(document, settings, problem))
        return settings;
    Engine::Log::Warning("{} {}: {}; it overrides nothing", tag, file.string(), problem);
    return settings;
}

}  // namespace Platform::StandInOverrides
