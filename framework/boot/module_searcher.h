#pragma once
#include <memory>
#include <vector>

#include "framework/boot/i_module_installer.h"
#include "framework/boot/module_catalog.h"

namespace Thornvale::Core {

// Finds the modules of this build: every catalogued module, created once, ordered by
// priority (equal priorities keep discovery order) and kept when it belongs in the product's
// build and platform. The product is a Release build for Android, and so is every build of
// this project: the desktop installs what the phone installs, with the vendor services over
// their local stand-ins.
class ModuleSearcher {
public:
    static constexpr BuildType kProductBuild = BuildType::Release;
    static constexpr PlatformType kProductPlatform = PlatformType::Android;

    explicit ModuleSearcher(const ModuleCatalog& catalog) : catalog_(&catalog) {}

    // The active modules in install order; writes the module line.
    std::vector<std::unique_ptr<IModuleInstaller>> FindActiveModules() const;

private:
    const ModuleCatalog* catalog_;
};

}  // namespace Thornvale::Core
