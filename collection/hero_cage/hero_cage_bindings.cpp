/*
 * Registers the hero cage feature with the container: its settings type, its service with settings
 * and save, and its UI components. BindHeroCageService pulls in the save bindings itself, while
 * the settings type and the components each need their own call.
 */
#include "collection/hero_cage/hero_cage_bindings.h"

#include <memory>

#include "collection/hero_cage/hero_cage_save.h"
#include "collection/hero_cage/hero_cage_service.h"
#include "collection/hero_cage/hero_cage_settings.h"
#include "collection/hero_cage/ui/ui_hero_cage_button.h"
#include "collection/hero_cage/ui/ui_hero_cage_popup.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/scene/component_registry.h"
#include "persistence/saves/save_type_catalogue.h"
#include "persistence/settings/settings_instance.h"
#include "persistence/settings/settings_type_registry.h"

namespace Thornvale::Bowfolk::HeroCage {

void BindHeroCageTypes(Engine::DiContainer& container) {
    auto settings = std::make_shared<Thornvale::Settings::SettingsTypeRegistry>();
    settings->Register<Settings::HeroCageSettings>();
    // Binds a registry made here that holds just this feature's settings type.
    container.Bind<Thornvale::Settings::SettingsTypeRegistry>().FromInstance(settings);
}

void BindHeroCageService(Engine::DiContainer& container) {
    // The class and its interface resolve to one shared service, so callers of either see the same
    // state.
    container.Bind<HeroCageService, ::Bowfolk::IHeroCageService>().To<HeroCageService>().AsSingle();
    Thornvale::Settings::BindSettingsInstance<Settings::HeroCageSettings>(container);
    BindHeroCageSave(container);
}

// Already called by BindHeroCageService; calling both on one container would repeat these
// bindings.
void BindHeroCageSave(Engine::DiContainer& container) {
    container.Bind<Thornvale::Saves::SaveTypeList>().FromInstance(
        Thornvale::Saves::SaveTypeList::Of<Save::HeroCageSaveData>());
    // One save object stands behind all four contracts, so whatever initializes it, saves it or
    // reads it works on the same data. Separate objects would let them drift apart.
    container
        .Bind<Save::HeroCageSave, Engine::IInitializable, Thornvale::Saves::ISaveable,
              Thornvale::Saves::ISaveableOf<Save::HeroCageSaveData>>()
        .To<Save::HeroCageSave>()
        .AsSingle();
}

void RegisterHeroCageComponents(Engine::ComponentRegistry& registry) {
    registry.Register<UI::UIHeroCageButton>();
    registry.Register<UI::UIHeroCagePopup>();
}

}  // namespace Thornvale::Bowfolk::HeroCage
