#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace Engine {

// Loads sound clips from the asset directory by name, once each: "Sounds/Arrow" is
// Sounds/Arrow.wav, else Sounds/Arrow.ogg (a name may also give its extension).
class AudioClipLoader {
public:
    AudioClipLoader() = default;
    explicit AudioClipLoader(std::filesystem::path root) : root_(std::move(root)) {}

    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

    // The clip, read on the first request and shared afterwards. A clip that cannot be loaded
    // logs one error line and comes back as a Failed clip that plays nothing; asking for it
    // again gives the same Failed clip without another line.
    std::shared_ptr<AudioClip> Load(std::string_view name);
    // Whether the name was asked for already (loaded or failed).
    bool IsCached(std::string_view name) const { return cache_.find(name) != cache_.end(); }
    // Forgets every clip (failed names are tried again on the next request).
    void Clear() { cache_.clear(); }

    // Names stay inside the asset directory: no absolute paths, no "..", no empty names.
    static bool IsSafeName(std::string_view name);

private:
    std::shared_ptr<AudioClip> Read(const std::string& name) const;

    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache_;
};

}  // namespace Engine
