/*
 * Looks up a settings asset by name in the world's asset store and lets the caller's callback fill
 * its fields from the JSON. With no world or no asset it logs an error and never runs the
 * callback, so the caller's values stay as they were.
 */
#include "persistence/saves/save_settings_loader.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/serialization/json_reader.h"

namespace Thornvale::Saves {
bool SaveSettingsLoader::Read(Engine::Injector& injector, std::string_view name,
                              const std::function<void(Engine::FieldVisitor&)>& visit) {
    Engine::World* world = injector.container().world();
    if (!world) {
        Engine::Log::Error(
            "[SaveSettingsLoader] {} cannot be loaded: the container has no world; using defaults", name);
        return false;
    }
    const std::shared_ptr<const Engine::Json> document =
        world->GetOrCreateSystem<Engine::AssetStore>().LoadJson(name);
    if (!document) {
        Engine::Log::Error("[SaveSettingsLoader] {} is missing; using defaults", name);
        return false;
    }
    Engine::JsonReaderOptions options;
    options.context = name;
    // The key settings are among these: a warning names a value's kind, never the value.
    options.quoteValues = false;
    Engine::JsonReader reader(*document, options);
    visit(reader);
    // Tells that the visit ran, not that each field was there or fitted.
    return true;
}

}  // namespace Thornvale::Saves
