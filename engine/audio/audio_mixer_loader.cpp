/*
 * Builds mixers from JSON files under a root and caches them by name. Load checks the name, reads
 * the file and hands its text to Parse, which adds the groups first and then the parameters that
 * refer to them. Every failure still ends in a usable mixer, so callers of Load need no null
 * check.
 */
#include "engine/audio/audio_mixer_loader.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip_loader.h"
#include "engine/io/file_system.h"
#include "engine/log/log.h"
#include "engine/serialization/json_text.h"

namespace Engine {

namespace {
// A member's text, or empty when it is missing or not a string (data never throws at us).
std::string TextMember(const Json& entry, const char* key) {
    // Array entries can be any JSON value; a bare number or string reads as empty text here, and
    // the loops below then skip it.
    if (!entry.is_object()) return {};
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

void AudioMixerLoader::SetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    // The next Load of a name builds a new mixer from the new root, while holders of an old one
    // keep that separate object.
    cache_.clear();
}

std::shared_ptr<AudioMixer> AudioMixerLoader::Load(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    std::string key(name);
    std::shared_ptr<AudioMixer> mixer;
    if (!AudioClipLoader::IsSafeName(key)) {
        Log::Error("[AudioMixer] refused mixer name '{}': it must stay inside the asset directory", key);
    } else {
        auto text = FileSystem::ReadAllText(root_ / (key + ".json"));
        if (text)
            mixer = Parse(key, text.value());
        else
            Log::Error("[AudioMixer] cannot load mixer '{}': {}", key, text.error());
    }
    if (!mixer) mixer = AudioMixer::Create(key);
    cache_.emplace(std::move(key), mixer);
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixerLoader::Parse(std::string name, std::string_view jsonText) {
    using json = Json;
    auto mixer = AudioMixer::Create(name);
    // Through the bounded parser: a damaged asset nested without end must not overflow the stack.
    Json doc;
    std::string error;
    const bool parsed = ParseJson(jsonText, doc, error);
    if (!parsed || !doc.is_object()) {
        Log::Error("[AudioMixer] '{}' is {}; using a mixer with only a Master group", name,
                   !parsed ? "malformed JSON" : "not a JSON object");
        return mixer;
    }

    if (auto groups = doc.find("groups"); groups != doc.end() && groups->is_array()) {
        for (const json& entry : *groups) {
            const std::string groupName = TextMember(entry, "name");
            if (groupName.empty()) {
                Log::Error("[AudioMixer] '{}': skipped a group without a name", name);
                continue;
            }
            const auto vol = entry.find("volume");
            // A missing or non-numeric volume counts as 0 dB, for the Master entry too.
            const float volume = vol != entry.end() && vol->is_number() ? vol->get<float>() : 0.0f;
            const std::string parentName = TextMember(entry, "parent");
            // Master already exists, so its entry only sets the volume. An entry named "Master"
            // with a parent goes on to AddGroup, which refuses the taken name.
            if (groupName == "Master" && parentName.empty()) {
                mixer->SetBaseVolume(*mixer->masterGroup(), volume);
                continue;
            }
            std::shared_ptr<AudioMixerGroup> parent = mixer->masterGroup();
            if (!parentName.empty()) {
                // Only groups added so far can be found, so a parent has to be listed before its
                // children. Names and full paths both work.
                parent = mixer->FindGroup(parentName);
                if (!parent) {
                    Log::Error(
                        "[AudioMixer] '{}': group '{}' names an unknown parent '{}'; it goes under Master",
                        name, groupName, parentName);
                    parent = mixer->masterGroup();
                }
            }
            // The result is not needed: for a repeated name AddGroup logs the error and the first
            // group stays.
            mixer->AddGroup(groupName, parent.get(), volume);
        }
    }

    // This runs after all groups exist, so the order of the two lists in the file does not matter.
    if (auto params = doc.find("exposedParameters"); params != doc.end() && params->is_array()) {
        for (const json& entry : *params) {
            const std::string paramName = TextMember(entry, "name");
            const std::string groupName = TextMember(entry, "group");
            auto group = groupName.empty() ? nullptr : mixer->FindGroup(groupName);
            if (paramName.empty() || !group) {
                Log::Error("[AudioMixer] '{}': skipped exposed parameter '{}' (group '{}' not found)", name,
                           paramName, groupName);
                continue;
            }
            // A parameter name that is already taken is logged by ExposeVolume and keeps its first
            // group.
            mixer->ExposeVolume(paramName, *group);
        }
    }
    return mixer;
}

}  // namespace Engine
