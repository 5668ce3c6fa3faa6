/*
 * Tells the container how to provide the skins' settings, save record, service, shop and preview.
 * It runs once while the container is being put together, and the classes bound here then reach
 * one another through their contracts.
 */
#include "collection/skins/skins_bindings.h"

#include <memory>

#include "collection/contracts/i_skin_preview.h"
#include "collection/skins/skins_service.h"
#include "collection/skins/skins_settings.h"
#include "collection/skins/skins_shop.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "framework/commands/provider.h"
#include "persistence/saves/save_type_catalogue.h"
#include "persistence/settings/settings_instance.h"
#include "persistence/settings/settings_type_registry.h"

namespace Bowfolk {

void BindSkins(Engine::DiContainer& container) {
    auto types = std::make_shared<Thornvale::Settings::SettingsTypeRegistry>();
    // The type is added before the registry is bound, so whoever resolves the registry finds
    // SkinsSettings in it.
    types->Register<SkinsSettings>();
    container.Bind<Thornvale::Settings::SettingsTypeRegistry>().FromInstance(types);
    Thornvale::Settings::BindSettingsInstance<SkinsSettings>(container);

    container.Bind<Thornvale::Saves::SaveTypeList>().FromInstance(
        Thornvale::Saves::SaveTypeList::Of<Skins::SkinsSaveData>());
    // One binding carries the whole list of contracts, so the object that is initialised and saved
    // is the same one that ISkinsService users read. Separate single bindings could give them
    // different objects.
    container
        .Bind<SkinsService, ISkinsService, Thornvale::Core::ILateInitializable, Engine::IInitializable,
              Thornvale::Saves::ISaveable, Thornvale::Saves::ISaveableOf<Skins::SkinsSaveData>>()
        .To<SkinsService>()
        .AsSingle();
    container.Bind<SkinsShop, ISkinsShop, Engine::IInitializable>().To<SkinsShop>().AsSingle();
    // The lazy way to the battle scene's SkinPreview.
    Thornvale::Core::BindProvider<ISkinPreview>(container);
}

}  // namespace Bowfolk
