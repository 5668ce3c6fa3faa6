/*
 * Connects the heroes' classes to the container and the component registry. The functions keep no
 * state and are independent calls, so the caller decides which container receives which rows and
 * in what order. Scene components go through the registry, while services and settings go through
 * container bindings.
 */
#include "collection/heroes/heroes_bindings.h"

#include <memory>

#include "collection/contracts/i_hero_manager.h"
#include "collection/heroes/hero_balloon.h"
#include "collection/heroes/hero_items_collection.h"
#include "collection/heroes/hero_manager.h"
#include "collection/heroes/hero_shop_conductor.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/scene/component_registry.h"
#include "framework/commands/provider.h"
#include "persistence/settings/settings_instance.h"
#include "persistence/settings/settings_type_registry.h"

namespace Bowfolk {

void BindHeroesSettingsTypes(Engine::DiContainer& container) {
    // The registry is filled before it is bound, so whoever resolves it finds HeroItemsCollection
    // already listed.
    auto types = std::make_shared<Thornvale::Settings::SettingsTypeRegistry>();
    types->Register<Thornvale::Settings::HeroItemsCollection>();
    container.Bind<Thornvale::Settings::SettingsTypeRegistry>().FromInstance(types);
}

void BindHeroManagerProvider(Engine::DiContainer& container) {
    Thornvale::Core::BindProvider<IHeroManager>(container);
}

void BindHeroesSceneRows(Engine::DiContainer& container) {
    using Items = Thornvale::Settings::SettingsInstance<Thornvale::Settings::HeroItemsCollection>;
    // A scene set up without the settings module gets an empty list rather than no scene.
    container
        .Bind<Thornvale::Settings::ISettingsInstance<Thornvale::Settings::HeroItemsCollection>,
              Thornvale::Settings::ISettingsInstanceRegistry, Engine::IInitializable>()
        .FromMethod([](Engine::Injector& injector) {
            // TryGet may yield null here, and the instance is built with it all the same.
            return std::make_shared<Items>(injector.TryGet<Thornvale::Settings::ISettingsProvider>());
        })
        .AsSingle();
    // The conductor acts on a signal and not on a call, so NonLazy creates it without waiting for
    // someone to ask for it.
    container.Bind<HeroShopConductor, Engine::IInitializable, Engine::IDisposable>()
        .To<HeroShopConductor>()
        .AsSingle()
        .NonLazy();
}

void RegisterHeroesComponents(Engine::ComponentRegistry& registry) {
    registry.Register<HeroManager>();
    registry.Register<HeroBalloon>();
}

}  // namespace Bowfolk
