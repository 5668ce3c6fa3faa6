/*
 * Reads arrow settings on the first request for a name and answers later requests from a map. New
 * settings are parsed, named, checked and resolved before they are stored as const.
 */
#include "battle/units/projectiles/arrow_settings_library.h"

#include "battle/units/projectiles/arrow_settings.h"
#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "engine/serialization/json_reader.h"

namespace Bowfolk {

std::shared_ptr<const ArrowSettings> ArrowSettingsLibrary::Settings(std::string_view name) {
    if (auto it = settings_.find(name); it != settings_.end()) return it->second;
    std::shared_ptr<ArrowSettings> settings;
    const Engine::JsonAsset asset = world_->GetOrCreateSystem<Engine::AssetStore>().ReadJson(name);
    if (!asset) {
        Engine::Log::Error("[ArrowSettings] {}: {}", asset.file, asset.error);
    } else {
        settings = std::make_shared<ArrowSettings>();
        Engine::JsonReaderOptions options;
        options.context = asset.file;
        Engine::JsonReader reader(*asset.document, options);
        settings->Visit(reader);
        // Set before Validate, whose log lines quote it.
        settings->name = std::string(name);
        settings->Validate();
        settings->Resolve(*world_);
    }
    // A failed read is stored as null too, so this library does not try that name again.
    return settings_.emplace(std::string(name), std::move(settings)).first->second;
}

}  // namespace Bowfolk
