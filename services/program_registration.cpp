// The top layer sees every other one, so the program's registrations are listed here once, for
// the executable and for the tests that boot the whole game.
#include "services/program_registration.h"

#include "battle/battle_game_bindings.h"
#include "battle/battle_registration.h"
#include "framework/boot/framework_registration.h"
#include "persistence/configs/config_modules.h"
#include "persistence/game_saves/persistence_game_bindings.h"
#include "persistence/saves/saves_registration.h"

namespace Bowfolk {

void RegisterProgram() {
    RegisterFrameworkComponents();
    RegisterFrameworkModules();
    RegisterConfigModules();
    RegisterSavesModules();
    RegisterSaveComponents();
    Thornvale::Bowfolk::RegisterPersistenceGameBindings();
    RegisterBattleComponents();
    RegisterBattleGameBindings();
}

}  // namespace Bowfolk
