#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "persistence/configs/config.h"
#include "persistence/configs/config_type_registry.h"

namespace Engine {
class AssetStore;
}

namespace Thornvale::Configs {

// Every config asset under a folder, in the store's (file-name) order, with its stored values
// and its name (the file name without extension). An asset of no known type, or one that does
// not load, is one error line and is skipped.
std::vector<std::shared_ptr<Config>> LoadConfigAssets(const Engine::AssetStore& store,
                                                      std::string_view folder,
                                                      const ConfigTypeRegistry& types);

// One config asset by name ("Configs/SettingsConfig"), read into a new T; empty (after one
// error line) when the asset is missing or broken.
std::shared_ptr<Config> LoadConfigAsset(const Engine::AssetStore& store, std::string_view name,
                                        const ConfigTypeRegistry::Entry& type);

}  // namespace Thornvale::Configs
