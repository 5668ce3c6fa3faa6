/*
 * Turns JSON assets into config objects. Both loaders end in Read, which creates an instance
 * through the registry entry, names it and fills it by visiting its members with a JSON reader.
 * The folder loader works out the type for each asset, while the single loader is handed it by the
 * caller.
 */
#include "persistence/configs/config_assets.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "engine/serialization/json_reader.h"

namespace Thornvale::Configs {

namespace {

// "Configs/SettingsConfig" gives "SettingsConfig"; a name without a slash comes back whole.
std::string BaseName(std::string_view assetName) {
    const size_t slash = assetName.rfind('/');
    return std::string(slash == std::string_view::npos ? assetName : assetName.substr(slash + 1));
}

std::shared_ptr<Config> Read(const Engine::JsonAsset& asset, const ConfigTypeRegistry::Entry& type) {
    std::shared_ptr<Config> config = type.create();
    config->SetName(BaseName(asset.name));
    Engine::JsonReaderOptions options;
    options.context = asset.file;
    Engine::JsonReader reader(*asset.document, options);
    config->Visit(reader);
    return config;
}

}  // namespace

std::vector<std::shared_ptr<Config>> LoadConfigAssets(const Engine::AssetStore& store,
                                                      std::string_view folder,
                                                      const ConfigTypeRegistry& types) {
    std::vector<std::shared_ptr<Config>> configs;
    for (const Engine::JsonAsset& asset : store.LoadAll(folder)) {
        // The file name is the default type. A string "$type" in the document overrides it, so
        // several assets can share one class; a "$type" of another kind is ignored.
        std::string typeName = BaseName(asset.name);
        if (asset.document->is_object()) {
            const auto marker = asset.document->find("$type");
            if (marker != asset.document->end() && marker->is_string()) typeName = marker->get<std::string>();
        }
        const ConfigTypeRegistry::Entry* type = types.Find(typeName);
        if (!type) {
            Engine::Log::Error("[ConfigsInstaller] {} is of no known config type ({}); skipped", asset.file,
                               typeName);
            // One unknown asset does not stop the others, so the result can be shorter than the
            // folder's listing.
            continue;
        }
        configs.push_back(Read(asset, *type));
    }
    return configs;
}

std::shared_ptr<Config> LoadConfigAsset(const Engine::AssetStore& store, std::string_view name,
                                        const ConfigTypeRegistry::Entry& type) {
    const Engine::JsonAsset asset = store.ReadJson(name);
    if (!asset) {
        Engine::Log::Error("[Configs] {} could not be loaded: {}",
                           asset.file.empty() ? std::string(name) : asset.file, asset.error);
        return nullptr;
    }
    return Read(asset, type);
}

}  // namespace Thornvale::Configs
