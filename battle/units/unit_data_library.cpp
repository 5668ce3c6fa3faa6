/*
 * Loads unit settings and archetypes from JSON on first request and keeps the results for the life
 * of the library. Both lookups search their map, read through the shared Read template on a miss,
 * finish or check the object while it is still mutable, then store it as const.
 */
#include "battle/units/unit_data_library.h"

#include "battle/units/unit_archetype.h"
#include "battle/units/unit_settings.h"
#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "engine/serialization/json_reader.h"

namespace Bowfolk {

namespace {

// The asset read over a default instance, or null after one error line.
template <typename T>
std::shared_ptr<T> Read(Engine::World& world, std::string_view name, const char* tag) {
    const Engine::JsonAsset asset = world.GetOrCreateSystem<Engine::AssetStore>().ReadJson(name);
    if (!asset) {
        Engine::Log::Error("[{}] {}: {}", tag, asset.file, asset.error);
        return nullptr;
    }
    auto object = std::make_shared<T>();
    Engine::JsonReaderOptions options;
    options.context = asset.file;
    Engine::JsonReader reader(*asset.document, options);
    object->Visit(reader);
    // Neither type's Visit covers the name, so it is set here; log lines depend on it.
    object->name = std::string(name);
    return object;
}

}  // namespace

std::shared_ptr<const UnitSettings> UnitDataLibrary::Settings(std::string_view name) {
    if (auto it = settings_.find(name); it != settings_.end()) return it->second;
    std::shared_ptr<UnitSettings> settings = Read<UnitSettings>(*world_, name, "UnitSettings");
    // Must happen before the object is stored, because the map and the callers hold it as const.
    if (settings) settings->Resolve(*world_);
    // A null result is stored too, so the next request for that name ends at the find above.
    return settings_.emplace(std::string(name), std::move(settings)).first->second;
}

std::shared_ptr<const UnitArchetype> UnitDataLibrary::Archetype(std::string_view name) {
    if (auto it = archetypes_.find(name); it != archetypes_.end()) return it->second;
    std::shared_ptr<UnitArchetype> archetype = Read<UnitArchetype>(*world_, name, "UnitArchetype");
    // The negated comparison rejects NaN as well as zero and negative sizes.
    if (archetype && !(archetype->size.x > 0.0f)) {
        Engine::Log::Error("[UnitArchetype] '{}' has size.x {}: it would take no castle slot; skipped", name,
                           archetype->size.x);
        archetype.reset();
    }
    return archetypes_.emplace(std::string(name), std::move(archetype)).first->second;
}

}  // namespace Bowfolk
