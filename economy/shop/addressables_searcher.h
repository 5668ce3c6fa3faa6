#pragma once
#include <memory>

#include "economy/shop/i_scriptable_object_searcher.h"

namespace Engine {
class AssetStore;
}

namespace Thornvale::Shop {

// The catalogue from addressable content: loads every addressable asset under the key path
// and completes when all have arrived. The loaded content stays held for the program's life;
// a key that fails to load is an error line and is left out.
class AddressablesSearcher final : public IScriptableObjectSearcher {
public:
    AddressablesSearcher(Engine::AssetStore& store, std::shared_ptr<const ShopAssetTypeRegistry> types)
        : store_(&store), types_(std::move(types)) {}
    Engine::Task<std::vector<ShopAsset>> Find(std::string_view path) override;

private:
    Engine::AssetStore* store_;
    std::shared_ptr<const ShopAssetTypeRegistry> types_;
};

}  // namespace Thornvale::Shop
