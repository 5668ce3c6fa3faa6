/*
 * Makes the option lists and their router resolvable by delegating all binding to
 * BindDebugOptions.
 */
#include "framework/tools/debug/debug_panel_installer.h"

#include "framework/tools/debug/debug_options_router.h"

namespace Thornvale::DebugPanel {

void DebugPanelInstaller::InstallBindings(Engine::DiContainer& container) {
    BindDebugOptions(container);
}

}  // namespace Thornvale::DebugPanel
