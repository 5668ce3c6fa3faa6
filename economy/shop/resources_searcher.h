#pragma once
#include <memory>

#include "economy/shop/i_scriptable_object_searcher.h"

namespace Engine {
class AssetStore;
}

namespace Thornvale::Shop {

// The catalogue from the built-in asset folder: every asset under the path, in file-name
// order; completes at once.
class ResourcesSearcher final : public IScriptableObjectSearcher {
public:
    ResourcesSearcher(const Engine::AssetStore& store, std::shared_ptr<const ShopAssetTypeRegistry> types)
        : store_(&store), types_(std::move(types)) {}
    Engine::Task<std::vector<ShopAsset>> Find(std::string_view path) override;

private:
    const Engine::AssetStore* store_;
    std::shared_ptr<const ShopAssetTypeRegistry> types_;
};

}  // namespace Thornvale::Shop
