#include "framework/tools/debug/debug_panel_installer.h"

#include "framework/tools/debug/debug_options_router.h"

namespace Bowfolk::StandIns {

void DebugPanelInstaller::InstallBindings(Engine::DiContainer& container) {
    Thornvale::DebugPanel::BindDebugOptions(container);
}

}  // namespace Bowfolk::StandIns
