#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_mixer.h"

namespace Engine {

// Builds mixers from JSON assets and keeps each once. A mixer asset lists its groups, each
// routed into an earlier one (Master when no parent is given), and the parameters it exposes:
//   { "groups": [ { "name": "Master", "volume": 0 },
//                 { "name": "Effects", "parent": "Master", "volume": -3 } ],
//     "exposedParameters": [ { "name": "sfxVol", "group": "Effects" } ] }
class AudioMixerLoader {
public:
    AudioMixerLoader() = default;
    explicit AudioMixerLoader(std::filesystem::path root) : root_(std::move(root)) {}

    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

    // The mixer named by its asset name ("Audio/MainMixer" is <root>/Audio/MainMixer.json), read
    // on the first request. A missing or malformed asset logs one error line and gives a mixer
    // with only its Master group, so sounds still play.
    std::shared_ptr<AudioMixer> Load(std::string_view name);

    // A mixer from a JSON text. Malformed JSON gives a Master-only mixer; a bad group or parameter
    // entry is one error line and is skipped, the rest is kept.
    static std::shared_ptr<AudioMixer> Parse(std::string name, std::string_view jsonText);

private:
    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<AudioMixer>, std::less<>> cache_;
};

}  // namespace Engine
