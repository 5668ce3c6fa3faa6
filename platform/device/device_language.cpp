#include "platform/device/device_language.h"

#include <fmt/core.h>

#include <cstdlib>

#include <nlohmann/json.hpp>
#include "engine/assets/asset_store.h"
#include "engine/io/file_system.h"
#include "engine/io/trace_file.h"
#include "engine/log/log.h"

#include "engine/serialization/json.h"
#include "engine/serialization/json_text.h"

namespace Platform {
namespace {

constexpr const char* kTag = "[DeviceLanguage]";

// Plain ranges give the same answer under every C locale and for negative char values, which
// std::isalpha does not promise. Bytes of a UTF-8 "é" therefore count as no letters.
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Takes "de" out of "language" of a JSON object; anything else leaves `out` alone.
bool ReadLanguage(const Engine::Json& document, std::string& out, std::string& problem) {
    if (!document.is_object()) {
        problem = "it is no JSON object";
        return false;
    }
    // Every member is checked before `out` is written, so {"language":"de","x":1} fails without
    // handing out "de". An empty object is valid and leaves `out` as it was.
    for (const auto& [key, value] : document.items()) {
        if (key != "language") {
            problem = fmt::format("unknown member \"{}\"", key);
            return false;
        }
        if (!value.is_string()) {
            problem = "\"language\" is no text";
            return false;
        }
    }
    if (document.contains("language")) out = document["language"].get<std::string>();
    return true;
}

}  // namespace

DeviceLanguage::Environment DeviceLanguage::Environment::OfProcess() {
    const auto read = [](const char* name) {
        // getenv returns null for an unset variable, which must not reach the string constructor.
        // Unset and empty become the same here, and the constructor skips both.
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    return {read("LC_ALL"), read("LC_MESSAGES"), read("LANG")};
}

DeviceLanguage::DeviceLanguage(const DeviceStandInSettings& settings, const Environment& environment) {
    // A language in the settings decides alone. If Accept refuses it, the environment is not asked
    // and the defaults stay.
    if (!settings.language.empty()) {
        Accept(settings.language, "settings");
        return;
    }
    // The first variable that is set decides, as the C library picks the messages' locale.
    for (const std::string* value : {&environment.lcAll, &environment.lcMessages, &environment.lang}) {
        // An empty variable passes the choice on, but "C" ends it: with LC_ALL empty, LC_MESSAGES
        // "C" and LANG "de_AT", the result is still the default en and US.
        if (value->empty()) continue;
        std::string_view code = *value;
        // "de_AT.UTF-8@euro": the encoding and the modifier say nothing about the language.
        code = code.substr(0, code.find_first_of(".@"));
        // The C library's own locale has no language of its own.
        if (code == "C" || code == "POSIX") return;
        Accept(code, "environment");
        return;
    }
}

// Checks the whole code before storing anything, so language, region and source change together or
// not at all. "de_at" becomes "de" and "AT"; "zh-Hans-CN" is refused for its two separators and
// its ten characters.
bool DeviceLanguage::Accept(std::string_view code, std::string_view from) {
    size_t separators = 0;
    bool valid = !code.empty() && code.size() <= 8;
    for (char c : code) {
        if (c == '-' || c == '_')
            ++separators;
        else if (!IsAsciiLetter(c))
            valid = false;
    }
    // Both sides of a separator need at least one letter: "-AT" has it at 0, and "de_" has it at 2
    // with a size of 3, so both are refused.
    const size_t at = code.find_first_of("-_");
    if (separators > 1 || at == 0 || (at != std::string_view::npos && at + 1 == code.size())) valid = false;
    if (!valid) {
        // Never echo more than a short, printable piece of what was given.
        std::string shown;
        for (char c : code.substr(0, 16)) shown += (c >= 0x20 && c < 0x7F) ? c : '?';
        Engine::Log::Warning("{} The locale \"{}\" from the {} is no language code; English is used", kTag,
                             shown, from);
        return false;
    }
    std::string language;
    for (char c : code.substr(0, at)) language += Lower(c);
    std::string region;
    if (at != std::string_view::npos)
        for (char c : code.substr(at + 1)) region += Upper(c);
    // The phone's system still reports Hebrew by its old code, and the texts are filed under it.
    if (language == "he") language = "iw";
    language_ = language;
    // Assigned even when empty, so that a code without a region clears the initial US: "de" gives
    // the tag "de", not "de-US".
    region_ = region;
    source_ = std::string(from);
    return true;
}

std::string DeviceLanguage::Tag() const {
    return region_.empty() ? language_ : language_ + "-" + region_;
}

DeviceStandInSettings DeviceLanguage::LoadSettings(const Engine::AssetStore& store,
                                                   const std::filesystem::path& dataDirectory) {
    DeviceStandInSettings settings;
    std::string problem;
    if (store.Exists(DeviceStandInSettings::kAssetName)) {
        const Engine::JsonAsset asset = store.ReadJson(DeviceStandInSettings::kAssetName);
        std::string language;
        if (asset && ReadLanguage(*asset.document, language, problem))
            settings.language = language;
        else
            Engine::Log::Warning("{} {}: {}; the machine's locale applies", kTag, asset.file,
                                 asset ? problem : asset.error);
    }
    if (dataDirectory.empty()) return settings;
    const std::filesystem::path file = dataDirectory / DeviceStandInSettings::kOverrideFile;
    Engine::IoValue<std::string> text = Engine::FileSystem::ReadAllText(file, 1u << 16);
    // Having no override file is a normal case and stays silent, so it is told apart before other
    // read failures are logged as errors.
    if (!text && text.notFound()) return settings;
    if (!text) {
        Engine::Log::Error("{} {}; it overrides nothing", kTag, text.error());
        return settings;
    }
    Engine::Json document;
    std::string error;
    // Starts from the asset's language, so an override of {} keeps it. An override with
    // "language":"" clears it, and the constructor then turns to the environment.
    std::string language = settings.language;
    if (!Engine::ParseJson(text.value(), document, error))
        problem = "malformed JSON: " + error;
    else if (ReadLanguage(document, language, problem)) {
        settings.language = language;
        return settings;
    }
    Engine::Log::Warning("{} {}: {}; it overrides nothing", kTag, file.string(), problem);
    return settings;
}

void DeviceLanguage::Trace(const std::filesystem::path& file) const {
    Engine::TraceFile trace(file);
    // Codes are checked letters by now: nothing to escape.
    const std::string line = fmt::format(R"({{"call":"locale","language":"{}","region":"{}","source":"{}"}})",
                                         language_, region_, source_);
    if (Engine::IoResult written = trace.AppendLine(line); !written)
        Engine::Log::Error("{} {}", kTag, written.error());
}

}  // namespace Platform
