/*
 * Wires the shop into a container, in an order that matters. The asset classes are merged first
 * because the searcher's factory captures them, and the store's settings then pick which searcher
 * is bound. The later HasBinding checks see just what is already in the container, so modules that
 * supply saves, preferences or a custom price resolver have to install before this one.
 */
#include "economy/shop/shop_installer.h"

#include "economy/shop/addressables_searcher.h"
#include "economy/shop/default_shop_pricing_resolver.h"
#include "economy/shop/purchase_record_book.h"
#include "economy/shop/resources_searcher.h"
#include "economy/shop/shop.h"
#include "economy/shop/shop_currencies_storage.h"
#include "economy/shop/shop_items_storage.h"
#include "economy/shop/shop_settings.h"
#include "economy/shop/shop_signals.h"
#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "persistence/saves/save_type_catalogue.h"
#include "persistence/saves/saveable_registry.h"

namespace Thornvale::Shop {

void ShopInstaller::InstallBindings(Engine::DiContainer& container) {
    auto types = std::make_shared<ShopAssetTypeRegistry>();
    // The merge goes into a fresh registry, so neither the bound registries nor the installer's
    // own list is changed by it.
    for (const auto& bound : container.ResolveAll<ShopAssetTypeRegistry>()) types->AddAll(*bound);
    if (types_) types->AddAll(*types_);

    if (Engine::World* world = container.world()) {
        Engine::AssetStore& store = world->GetOrCreateSystem<Engine::AssetStore>();
        // Load returns defaults instead of null, so the result is dereferenced directly. The
        // factories below hold the store by reference, which ties them to the world's lifetime,
        // but share ownership of the merged types.
        if (ShopSettings::Load(store)->Location == AssetsLocation::Addressables)
            container.Bind<IScriptableObjectSearcher>()
                .FromMethod([&store, types] { return std::make_shared<AddressablesSearcher>(store, types); })
                .AsSingle();
        else
            container.Bind<IScriptableObjectSearcher>()
                .FromMethod([&store, types] { return std::make_shared<ResourcesSearcher>(store, types); })
                .AsSingle();
    } else {
        // No searcher is bound on this path, yet the remaining bindings are still made.
        Engine::Log::Error(
            "[ShopInstaller] The container has no world, so no asset store; the catalogue stays empty");
    }
    container.signalBus().DeclareSignal<ItemBoughtSucceeded>();
    container.signalBus().DeclareSignal<ItemBoughtFailed>();
    // One object serves all three contracts, so the items that Init fills are the ones the
    // container ticks and disposes.
    container.Bind<ShopItemsStorage, Engine::ITickable, Engine::IDisposable>()
        .To<ShopItemsStorage>()
        .AsSingle();
    container.Bind<ShopCurrenciesStorage>().AsSingle();
    // Purchases whose goods live in the save need the save module and the preferences.
    if (container.HasBinding<Saves::ISaveableRegistry>() && container.HasBinding<Engine::Prefs>()) {
        container.Bind<Saves::SaveTypeList>().FromInstance(Saves::SaveTypeList::Of<ShopPurchasesSaveData>());
        container
            .Bind<PurchaseRecordBook, Engine::IInitializable, Engine::ITickable, Saves::ISaveable,
                  Saves::ISaveableOf<ShopPurchasesSaveData>>()
            .To<PurchaseRecordBook>()
            .AsSingle();
    }
    // The check is made once, here: a resolver bound afterwards does not keep the default out.
    if (!container.HasBinding<IShopPricingResolver>())
        container.Bind<IShopPricingResolver>().To<DefaultShopPricingResolver>().AsSingle();
    container.Bind<IShop>().To<Shop>().AsSingle();
}

}  // namespace Thornvale::Shop
