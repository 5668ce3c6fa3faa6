/*
 * Answers a request for a sound from the cache, or on the first request for its name reads the
 * JSON document, fills a new asset from it and resolves its clips.
 */
#include "framework/services/sound_data_library.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/audio/audio_system.h"
#include "engine/log/log.h"
#include "engine/serialization/json_reader.h"

namespace Bowfolk {

std::shared_ptr<SoundData> SoundDataLibrary::Load(std::string_view name) {
    if (auto found = cache_.find(name); found != cache_.end()) return found->second;
    std::shared_ptr<SoundData> data;
    const Engine::JsonAsset asset = world_->GetOrCreateSystem<Engine::AssetStore>().ReadJson(name);
    if (!asset) {
        Engine::Log::Error("[SoundData] {}: {}; the sound stays silent", asset.file, asset.error);
    } else if (!asset.document->is_object()) {
        Engine::Log::Error("[SoundData] {}: not a JSON object; the sound stays silent", asset.file);
    } else {
        data = std::make_shared<SoundData>();
        // Named as the file is, without its folders, like the pool object that plays it.
        data->name = std::string(name.substr(name.rfind('/') + 1));
        Engine::JsonReaderOptions options;
        options.context = asset.file;
        Engine::JsonReader reader(*asset.document, options);
        data->Visit(reader);
        data->ResolveClips(world_->GetOrCreateSystem<Engine::AudioSystem>().clips());
    }
    // A failed read is stored as null, which is what stops the next request from reading and
    // logging again.
    cache_.emplace(std::string(name), data);
    return data;
}

}  // namespace Bowfolk
