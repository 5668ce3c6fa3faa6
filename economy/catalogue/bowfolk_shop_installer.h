#pragma once
#include <memory>

#include "economy/shop/shop_asset_types.h"
#include "engine/di/lifecycle_interfaces.h"
#include "framework/boot/module_installer.h"

namespace Engine {
class DiContainer;
class Injector;
}  // namespace Engine
namespace Thornvale::Shop {
class ShopItemsStorage;
}

namespace Bowfolk::Catalogue {

// The classes of the game's catalogue assets: its items and its three price currencies.
std::shared_ptr<Thornvale::Shop::ShopAssetTypeRegistry> GameShopAssetTypes();

// Hands the game's items their services once the catalogue has loaded them.
class BowfolkItemsBinder final : public Engine::ITickable {
public:
    void Inject(Engine::Injector& injector);
    void Tick() override;
    bool bound() const { return bound_; }

private:
    Engine::DiContainer* container_ = nullptr;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> storage_;
    bool bound_ = false;
};

// The game's shop module: the asset classes, the gem, rewarded-action and free buyers, and the
// binder of the items' services. Installs before the shop framework's module.
class BowfolkShopInstaller final : public Thornvale::Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Bowfolk::Catalogue
