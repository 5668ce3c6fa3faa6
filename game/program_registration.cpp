// The top layer sees every other one, so the program's registrations are listed here once, for
// the executable and for the tests that boot the whole game.
#include "game/program_registration.h"

#include "battle/battle_registration.h"
#include "collection/gods/gods_bindings.h"
#include "collection/hero_cage/hero_cage_bindings.h"
#include "collection/heroes/hero_unit_registration.h"
#include "collection/heroes/heroes_bindings.h"
#include "collection/heroes/ui/heroes_ui_registration.h"
#include "collection/player_stats/player_stats_bindings.h"
#include "collection/skins/skins_components.h"
#include "collection/skins/ui/skins_ui_registration.h"
#include "collection/start_buffs/start_buffs_registration.h"
#include "economy/economy_registration.h"
#include "engine/scene/component_registry.h"
#include "framework/boot/module_catalog.h"
#include "framework/boot/module_order.h"
#include "framework/framework_registration.h"
#include "game/bowfolk_installer.h"
#include "game/bowfolk_islands_installer.h"
#include "game/bowfolk_loader_installer.h"
#include "game/bowfolk_main_installer.h"
#include "meta/meta_registration.h"
#include "persistence/config_modules.h"
#include "persistence/saves/saves_registration.h"
#include "screens/screens_registration.h"
#include "slingshot/slingshot_registration.h"

namespace Bowfolk {

void RegisterProgram(Engine::World& world) {
    Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(world);
    Thornvale::Core::ModuleCatalog& catalog = Thornvale::Core::ModuleCatalog::Of(world);
    RegisterFrameworkComponents(registry);
    RegisterFrameworkModules(catalog);
    RegisterConfigModules(catalog);
    RegisterSavesModules(catalog);
    RegisterSaveComponents(registry);
    RegisterBattleComponents(registry);
    RegisterEconomyModules(catalog);
    RegisterEconomyComponents(registry);
    RegisterGameScreenComponents(registry);
    RegisterGodsComponents(registry);
    RegisterHeroesUiComponents(registry);
    Skins::RegisterSkinsUiComponents(registry);
    Skins::RegisterSkinsComponents(registry);
    StartBuffs::RegisterStartBuffsComponents(registry);
    RegisterHeroesComponents(registry);
    RegisterHeroUnitComponents(registry);
    PlayerStats::RegisterPlayerStatsComponents(registry);
    Thornvale::Bowfolk::HeroCage::RegisterHeroCageComponents(registry);
    RegisterMetaComponents(registry);
    RegisterMetaModules(catalog);
    RegisterSlingshotComponents(registry);
    // The composition root: the game's module and its three scene installers.
    catalog.Add<BowfolkInstaller>(Thornvale::Core::ModuleOrder::BowfolkInstaller);
    registry.Register<BowfolkLoaderInstaller>();
    registry.Register<BowfolkIslandsInstaller>();
    registry.Register<BowfolkMainInstaller>();
}

}  // namespace Bowfolk
