// Listing the save framework's module and components in functions the app calls keeps them in the
// program when the layer is linked as a static library.
#include "persistence/saves/saves_registration.h"

#include "engine/scene/component_registry.h"
#include "framework/boot/module_catalog.h"
#include "framework/boot/module_order.h"
#include "persistence/saves/reset_saves_debug_component.h"
#include "persistence/saves/saves_installer.h"

namespace Bowfolk {

void RegisterSavesModules(Thornvale::Core::ModuleCatalog& catalog) {
    catalog.Add<Thornvale::Saves::SavesInstaller>(Thornvale::Core::ModuleOrder::SavesInstaller);
}

void RegisterSaveComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Thornvale::Saves::ResetSavesDebugComponent>();
}

}  // namespace Bowfolk
