#pragma once
#include "framework/boot/module_installer.h"

namespace Thornvale::DebugPanel {

// Stands in for the debug panel's module as far as other modules need it: binds the option
// lists and the router they register their debug options with. The panel itself comes with
// the debug tools.
class DebugPanelInstaller final : public Thornvale::Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Thornvale::DebugPanel
