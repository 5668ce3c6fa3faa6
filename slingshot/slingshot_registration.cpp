// Listing the slingshot mode's types in a function the composition root calls keeps them in the
// program when the layer is linked as a static library.
#include "slingshot/slingshot_registration.h"

#include "engine/scene/component_registry.h"
#include "framework/boot/module_catalog.h"
#include "framework/boot/module_order.h"
#include "slingshot/gameplay/slingshot_stuntman.h"
#include "slingshot/slingshot_global_installer.h"
#include "slingshot/stand_ins/slingshot_menu_screen.h"
#include "slingshot/ui/open_slingshot_game_screen.h"
#include "slingshot/ui/ui_slingshot_game_button.h"
#include "slingshot/world/slingshot_finish.h"
#include "slingshot/world/slingshot_level_area.h"
#include "slingshot/world/slingshot_level_area_parent.h"
#include "slingshot/world/slingshot_level_progress_marker.h"
#include "slingshot/world/slingshot_start.h"
#include "slingshot/world/slingshot_theme_holder.h"

namespace Bowfolk {

void RegisterSlingshotComponents(Engine::ComponentRegistry& registry) {
    registry.Register<OpenSlingshotGameScreen>();
    registry.Register<SlingshotGame::UISlingshotGameButton>();
    registry.Register<SlingshotGame::SlingshotStuntman>();
    registry.Register<SlingshotGame::SlingshotStart>();
    registry.Register<SlingshotGame::SlingshotFinish>();
    registry.Register<SlingshotGame::SlingshotLevelArea>();
    registry.Register<SlingshotGame::SlingshotLevelAreaParent>();
    registry.Register<SlingshotGame::SlingshotLevelProgressMarker>();
    registry.Register<SlingshotGame::SlingshotThemeHolder>();
    registry.Register<SlingshotGame::SlingshotMenuScreen>();
}

void RegisterSlingshotModules(Thornvale::Core::ModuleCatalog& catalog) {
    catalog.Add<SlingshotGame::SlingshotGlobalInstaller>(
        Thornvale::Core::ModuleOrder::SlingshotGlobalInstaller);
}

}  // namespace Bowfolk
