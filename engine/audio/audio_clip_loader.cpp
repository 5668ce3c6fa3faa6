/*
 * Turns a clip name into a shared AudioClip and remembers the outcome. Load looks in the cache
 * first and on a miss calls Read, which checks the name, tries the candidate files under the root
 * and turns each failure into a Failed clip. Load stores whatever comes back, so a failure is
 * logged once.
 */
#include "engine/audio/audio_clip_loader.h"

#include "engine/io/file_system.h"
#include "engine/log/log.h"

namespace Engine {

void AudioClipLoader::SetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    // Cached names were resolved against the old root. Clips already handed out live on through
    // their shared pointers.
    cache_.clear();
}

bool AudioClipLoader::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    const std::filesystem::path path{std::string(name)};
    // Whole path parts are compared, so "Sounds/../Arrow" is refused while "Sounds/Arrow..old"
    // passes.
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

std::shared_ptr<AudioClip> AudioClipLoader::Load(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    std::string key(name);
    auto clip = Read(key);
    cache_.emplace(std::move(key), clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioClipLoader::Read(const std::string& name) const {
    if (!IsSafeName(name)) {
        Log::Error("[AudioClipLoader] refused clip name '{}': it must stay inside the asset directory", name);
        return AudioClip::Failed(name);
    }
    const std::filesystem::path given{name};
    // Only these two exact extensions count: "Sounds/Arrow.v2" is looked up as
    // "Sounds/Arrow.v2.wav", then "Sounds/Arrow.v2.ogg".
    const std::string ext = given.extension().string();
    std::vector<std::string> candidates;
    if (ext == ".wav" || ext == ".ogg")
        candidates.push_back(name);
    else
        candidates = {name + ".wav", name + ".ogg"};

    for (const std::string& file : candidates) {
        const std::filesystem::path path = root_ / file;
        if (!FileSystem::Exists(path)) continue;
        auto bytes = FileSystem::ReadAllBytes(path);
        // The first file that exists decides the result: an unreadable .wav gives a Failed clip,
        // without trying the .ogg.
        if (!bytes) {
            Log::Error("[AudioClipLoader] cannot load clip '{}': {}", name, bytes.error());
            return AudioClip::Failed(name);
        }
        std::string error;
        // The clip is named as it was asked for, so data that binds clips by name finds it.
        auto clip = AudioClip::FromFileBytes(name, std::move(bytes).value(), error);
        if (!clip) {
            Log::Error("[AudioClipLoader] cannot load clip '{}' ({}): {}", name, file, error);
            return AudioClip::Failed(name);
        }
        return clip;
    }
    if (candidates.size() == 1)
        Log::Error("[AudioClipLoader] cannot load clip '{}': no such file in the asset directory", name);
    else
        Log::Error("[AudioClipLoader] cannot load clip '{}': no {} or {} in the asset directory", name,
                   candidates[0], candidates[1]);
    return AudioClip::Failed(name);
}

}  // namespace Engine
