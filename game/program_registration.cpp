// The top layer sees every other one, so the program's registrations are listed here once, for
// the executable and for the tests that boot the whole game.
#include "game/program_registration.h"

#include "battle/battle_registration.h"
#include "economy/economy_registration.h"
#include "engine/scene/component_registry.h"
#include "framework/boot/framework_registration.h"
#include "framework/boot/module_order.h"
#include "framework/boot/module_registry.h"
#include "game/bowfolk_installer.h"
#include "game/bowfolk_islands_installer.h"
#include "game/bowfolk_loader_installer.h"
#include "game/bowfolk_main_installer.h"
#include "persistence/configs/config_modules.h"
#include "persistence/saves/saves_registration.h"

namespace Bowfolk {

void RegisterProgram() {
    RegisterFrameworkComponents();
    RegisterFrameworkModules();
    RegisterConfigModules();
    RegisterSavesModules();
    RegisterSaveComponents();
    RegisterBattleComponents();
    RegisterEconomyModules();
    RegisterEconomyComponents();
    // The composition root: the game's module and its three scene installers.
    Thornvale::Core::ModuleRegistry::Register<BowfolkInstaller>(
        Thornvale::Core::ModuleOrder::BowfolkInstaller);
    Engine::ComponentRegistry::Register<BowfolkLoaderInstaller>();
    Engine::ComponentRegistry::Register<BowfolkIslandsInstaller>();
    Engine::ComponentRegistry::Register<BowfolkMainInstaller>();
}

}  // namespace Bowfolk
