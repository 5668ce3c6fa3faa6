#include "persistence/settings/resources_loader.h"

#include "engine/assets/asset_store.h"

namespace Thornvale::Settings::Loader {

Engine::Task<std::vector<std::shared_ptr<Settings>>> ResourcesLoader::Load(std::vector<std::string> paths) {
    std::vector<std::shared_ptr<Settings>> loaded;
    for (const std::string& path : paths)
        for (const Engine::JsonAsset& asset : store_->LoadAll(path))
            if (auto settings = types_->Read(*asset.document, asset.name, asset.file))
                loaded.push_back(std::move(settings));
    return Engine::Task<std::vector<std::shared_ptr<Settings>>>::FromResult(std::move(loaded));
}

}  // namespace Thornvale::Settings::Loader
