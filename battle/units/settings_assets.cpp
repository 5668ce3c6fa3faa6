/*
 * Turns the asset names found in settings into loaded objects. Sounds go through the shared
 * library, while vibration settings are read from JSON and built here on each call.
 */
#include "battle/units/settings_assets.h"

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/serialization/json_reader.h"
#include "framework/services/sound_data.h"
#include "framework/services/sound_data_library.h"
#include "framework/services/taptic_settings.h"

namespace Bowfolk {

std::shared_ptr<Bowfolk::SoundData> LoadSettingsSound(Engine::World& world, const std::string& name) {
    if (name.empty()) return nullptr;
    return world.GetOrCreateSystem<Bowfolk::SoundDataLibrary>().Load(name);
}

// Each successful call returns a new object, so callers that want to share one must keep the
// pointer.
std::shared_ptr<const Bowfolk::TapticSettings> LoadSettingsTaptic(Engine::World& world,
                                                                  const std::string& name,
                                                                  std::string_view tag) {
    if (name.empty()) return nullptr;
    const Engine::JsonAsset asset = world.GetOrCreateSystem<Engine::AssetStore>().ReadJson(name);
    // A failed read is logged and ends as null, so callers handle it like an empty name.
    if (!asset) {
        Engine::Log::Error("[{}] {}: {}", tag, asset.file, asset.error);
        return nullptr;
    }
    auto taptic = std::make_shared<Bowfolk::TapticSettings>();
    Engine::JsonReaderOptions options;
    // Tells the reader which file the document came from.
    options.context = asset.file;
    Engine::JsonReader reader(*asset.document, options);
    taptic->Visit(reader);
    return taptic;
}

}  // namespace Bowfolk
