#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/di/installer.h"
#include "engine/scene/component_registry.h"
#include "framework/boot/i_module_installer.h"
#include "framework/boot/module_catalog.h"

namespace Thornvale::Core {

// The application installer: sits on the application-wide context and installs every
// active module, in order, into its container.
class AppInstaller final : public Engine::Component, public Engine::Installer {
    BOWFOLK_COMPONENT(AppInstaller)

public:
    void InstallBindings(Engine::DiContainer& container) override;

    // Binds the holder of the modules' initializers, then injects and installs each module in
    // order. A module that fails to install stops the rest and the failure propagates.
    static void InstallModules(Engine::DiContainer& container, const std::vector<IModuleInstaller*>& modules);

    // Searches another catalogue than the world's (tests).
    void SetCatalog(const ModuleCatalog& catalog) { catalog_ = &catalog; }
    // The installed modules, alive as long as this installer.
    const std::vector<std::unique_ptr<IModuleInstaller>>& modules() const { return modules_; }

private:
    const ModuleCatalog* catalog_ = nullptr;
    std::vector<std::unique_ptr<IModuleInstaller>> modules_;
};

}  // namespace Thornvale::Core
