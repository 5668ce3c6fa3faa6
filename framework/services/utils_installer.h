#pragma once
#include "framework/boot/module_installer.h"

namespace Thornvale::Utils {

// The module of the plain services' helpers: the routine host, the application events and the
// first-launch flag. Needs Engine::Prefs bound in the application-wide container.
class UtilsInstaller final : public Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Thornvale::Utils
