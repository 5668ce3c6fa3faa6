#pragma once
#include <memory>

#include "economy/shop/shop_asset_types.h"
#include "framework/boot/module_installer.h"

namespace Engine {
class DiContainer;
}

namespace Bowfolk {

// The classes of the game's catalogue assets: its items and its three price currencies.
std::shared_ptr<Thornvale::Shop::ShopAssetTypeRegistry> GameShopAssetTypes();

// The game's shop module: the asset classes and the gem, rewarded-action and free buyers.
// Installs before the shop framework's module.
class BowfolkShopInstaller final : public Thornvale::Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Bowfolk
