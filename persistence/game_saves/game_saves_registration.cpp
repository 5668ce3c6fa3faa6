// Listing the module in a function the app calls keeps it in the program when the layer is linked
// as a static library.
#include "persistence/game_saves/game_saves_registration.h"

#include "framework/boot/module_registry.h"
#include "persistence/game_saves/game_saves_installer.h"

namespace Bowfolk {

void RegisterGameSavesModules() {
    Thornvale::Core::ModuleRegistry::Register<Thornvale::Bowfolk::Save::GameSavesInstaller>();
}

}  // namespace Bowfolk
