/*
 * Declares how the container builds the gods' services, and registers their scene components. The
 * factories run on resolution and pull their dependencies from the injector: Get for other gods'
 * services, mostly, and TryGet for things such as the save, wallet or configs. Several rows lean
 * on others, above all on BindGodPerkAccess, which supplies both GodPerkAccess and GodCurrencies.
 */
#include "collection/gods/gods_bindings.h"

#include "battle/units/unit_archetype.h"
#include "battle/units/unit_data_library.h"
#include "collection/contracts/i_gods_preview.h"
#include "collection/contracts/i_statue_spawn_point.h"
#include "collection/contracts/statues_settings.h"
#include "collection/gods/god_cards_offer_service.h"
#include "collection/gods/god_cards_shop.h"
#include "collection/gods/god_level_access.h"
#include "collection/gods/god_level_reward_service.h"
#include "collection/gods/god_perk_access.h"
#include "collection/gods/god_perk_library.h"
#include "collection/gods/gods_shop.h"
#include "collection/gods/preview/gods_preview.h"
#include "collection/gods/statues/god_module_skin_controller.h"
#include "collection/gods/statues/god_perk_battle.h"
#include "collection/gods/statues/god_perk_runtime.h"
#include "collection/gods/statues/statue.h"
#include "collection/gods/statues/statue_base.h"
#include "collection/gods/statues/statue_spawn_point.h"
#include "collection/gods/statues/statues_manager.h"
#include "economy/contracts/i_wallet.h"
#include "economy/shop/purchase_record_book.h"
#include "economy/wallet/currency_factory.h"
#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/di/signal_bus.h"
#include "engine/random/random.h"
#include "engine/scene/component_registry.h"
#include "framework/commands/binder_extensions.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_configs/god_assets_collection.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/game_saves/gods_save.h"
#include "persistence/settings/settings_instance.h"

namespace Bowfolk {

namespace {

using Thornvale::Bowfolk::Save::GodsSave;

}  // namespace

void BindGodLevelAccess(Engine::DiContainer& container) {
    container.Bind<GodLevelAccess>()
        .FromMethod([](Engine::Injector& injector) {
            return std::make_shared<GodLevelAccess>(injector.TryGet<GodsSave>(),
                                                    injector.TryGet<GodsCollectionInstance>());
        })
        .AsSingle();
}

// Binds three types together: the perk library, the currencies and the access built over the
// library. The shop, the cards offer and the level rewards ask for GodCurrencies with Get, so
// their rows depend on this call although its name mentions only the access.
void BindGodPerkAccess(Engine::DiContainer& container) {
    container.Bind<GodPerkLibrary>()
        .FromMethod([](Engine::Injector& injector) {
            Engine::World* world = injector.container().world();
            // Without a world there is no store to read from. Such a library finds only perks
            // handed to Add and logs an error for other names.
            if (!world) return std::make_shared<GodPerkLibrary>();
            // The library holds a plain pointer to the store, and its lookup a plain pointer to
            // the world, so it must not be used after the world is gone. The store is fetched now,
            // the unit data only when a unit perk is read.
            return std::make_shared<GodPerkLibrary>(
                &world->GetOrCreateSystem<Engine::AssetStore>(), [world](std::string_view name) {
                    return world->GetOrCreateSystem<::Bowfolk::UnitDataLibrary>().Archetype(name);
                });
        })
        .AsSingle();
    container.Bind<GodCurrencies>()
        .FromMethod([](Engine::Injector& injector) {
            return std::make_shared<GodCurrencies>(injector.TryGet<Thornvale::Wallet::CurrencyFactory>());
        })
        .AsSingle();
    container.Bind<GodPerkAccess>()
        .FromMethod([](Engine::Injector& injector) {
            // The access takes the library from the row above, so perks cached by one user are
            // there for others. If the save comes back null, the access reads each god as level 0.
            return std::make_shared<GodPerkAccess>(injector.TryGet<GodsSave>(),
                                                   injector.Get<GodPerkLibrary>());
        })
        .AsSingle();
}

// Needs the rows of BindGodLevelAccess and BindGodPerkAccess. The shop copes with null for what it
// takes by TryGet: without wallet or save no upgrade goes through, without the signal bus no
// signal is fired, and without the record book the payment leaves no record.
void BindGodsShop(Engine::DiContainer& container) {
    // The shop's constructor hands the record book its level recovery. Being made at once puts
    // that in place before any other class asks for the shop.
    container.Bind<GodsShop>()
        .FromMethod([](Engine::Injector& injector) {
            return std::make_shared<GodsShop>(
                injector.Get<GodLevelAccess>(), injector.TryGet<Engine::SignalBus>(),
                injector.TryGet<Thornvale::Wallet::IWallet>(), injector.TryGet<GodsSave>(),
                injector.Get<GodPerkAccess>(), injector.Get<GodCurrencies>(),
                injector.TryGet<Thornvale::Shop::PurchaseRecordBook>());
        })
        .AsSingle()
        .NonLazy();
}

void BindGodCardsOfferService(Engine::DiContainer& container) {
    container.Bind<GodCardsOfferService>()
        .FromMethod([](Engine::Injector& injector) {
            // The run's seeded generator, so a --seed run draws the same random cards.
            Engine::World* world = injector.container().world();
            // The world owns its generator, so the shared pointer gets a deleter that does
            // nothing; the usual one would delete an object it does not own. The pointer does not
            // keep the world alive either, so the service must not draw after the world is gone.
            // Without a world, a generator built with the constant 1 stands in.
            auto random = world ? std::shared_ptr<Engine::Random>(&world->random(), [](Engine::Random*) {})
                                : std::make_shared<Engine::Random>(1);
            return std::make_shared<GodCardsOfferService>(
                injector.TryGet<Thornvale::Bowfolk::BalanceConfig>(), injector.Get<GodPerkAccess>(),
                injector.TryGet<Thornvale::Bowfolk::Save::ProposalsSave>(),
                injector.TryGet<Thornvale::Wallet::IWallet>(), injector.TryGet<GodsCollectionInstance>(),
                injector.Get<GodCurrencies>(), std::move(random));
        })
        .AsSingle();
}

void BindGodCardsShop(Engine::DiContainer& container) {
    // One factory serves both the interface and the class. It needs the row of
    // BindGodCardsOfferService, and takes the UI controller through a provider rather than as the
    // controller itself.
    container.Bind<IGodCardsShop, GodCardsShop>()
        .FromMethod([](Engine::Injector& injector) {
            return std::make_shared<GodCardsShop>(
                injector.Get<GodCardsOfferService>(),
                injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>());
        })
        .AsSingle();
}

void BindGodLevelRewardService(Engine::DiContainer& container) {
    // The perk access and currencies are asked for with Get, so BindGodPerkAccess must have run on
    // a container this one can resolve from.
    container.Bind<IGodLevelRewardService, GodLevelRewardService>()
        .FromMethod([](Engine::Injector& injector) {
            return std::make_shared<GodLevelRewardService>(
                injector.TryGet<Thornvale::Bowfolk::BalanceConfig>(),
                injector.TryGet<Thornvale::Bowfolk::FeaturesConfig>(), injector.Get<GodPerkAccess>(),
                injector.TryGet<GodsCollectionInstance>(), injector.Get<GodCurrencies>());
        })
        .AsSingle();
}

void BindStatuesSettings(Engine::DiContainer& container) {
    Thornvale::Core::FromResourceSettings(container.Bind<StatuesSettings>());
}

void BindStatueSpawnPointProvider(Engine::DiContainer& container) {
    Thornvale::Core::BindProvider<IStatueSpawnPoint>(container);
}

void BindGodsPreviewProvider(Engine::DiContainer& container) {
    Thornvale::Core::BindProvider<IGodsPreview>(container);
}

void BindGodPerkRuntime(Engine::DiContainer& container) {
    container.Bind<GodPerkRuntime>()
        .FromMethod([](Engine::Injector& injector) {
            // GodPerkBattle is created by hand here, so its dependencies are injected explicitly.
            // This has to come before the return, where the pointer is moved into the runtime and
            // battle becomes null.
            auto battle = std::make_shared<GodPerkBattle>();
            battle->Inject(injector);
            return std::make_shared<GodPerkRuntime>(injector.TryGet<GodPerkAccess>(), std::move(battle));
        })
        .AsSingle();
}

void BindStatuesManager(Engine::DiContainer& container) {
    // The four contracts share one manager, so the object that is initialised and disposed is the
    // same one the level reaches through IStatuesManager.
    container.Bind<StatuesManager, IStatuesManager, Engine::IInitializable, Engine::IDisposable>()
        .To<StatuesManager>()
        .AsSingle()
        .NonLazy();
}

// Works on the component registry and needs none of the container rows above.
void RegisterGodsComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Statue>();
    registry.Register<StatueBase>();
    registry.Register<StatueSpawnPoint>();
    registry.Register<GodModuleSkinController>();
    registry.Register<Gods::Preview::GodsPreview>();
}

}  // namespace Bowfolk
