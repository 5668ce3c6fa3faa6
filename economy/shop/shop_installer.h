#pragma once
#include <memory>

#include "economy/shop/shop_asset_types.h"
#include "framework/boot/module_installer.h"

namespace Thornvale::Shop {

// The shop's module: the catalogue searcher that ShopSettings names, the purchase signals, the
// two registries (the items ticked every frame), the default price resolver unless one is
// bound, and the shop. The asset classes are every ShopAssetTypeRegistry bound before it, then
// its own list.
class ShopInstaller final : public Core::ModuleInstaller {
public:
    explicit ShopInstaller(std::shared_ptr<const ShopAssetTypeRegistry> types = {})
        : types_(std::move(types)) {}
    void InstallBindings(Engine::DiContainer& container) override;

private:
    std::shared_ptr<const ShopAssetTypeRegistry> types_;
};

}  // namespace Thornvale::Shop
