/*
 * Reads each asset under a path through the type registry, keeps those of unknown class too, and
 * returns them in a finished task.
 */
#include "economy/shop/resources_searcher.h"

#include "engine/assets/asset_store.h"

namespace Thornvale::Shop {

Engine::Task<std::vector<ShopAsset>> ResourcesSearcher::Find(std::string_view path) {
    std::vector<ShopAsset> found;
    for (const Engine::JsonAsset& asset : store_->LoadAll(path))
        found.push_back(types_->Read(*asset.document, asset.name, asset.file));
    return Engine::Task<std::vector<ShopAsset>>::FromResult(std::move(found));
}

}  // namespace Thornvale::Shop
