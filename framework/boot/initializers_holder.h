#pragma once
#include <memory>
#include <vector>

#include "framework/boot/i_module_initializer.h"
#include "framework/boot/i_module_installer.h"

namespace Thornvale::Core {

// The module initializers of the installed modules, in module order, kept from installation
// until the start-up step that prepares them.
class InitializersHolder {
public:
    InitializersHolder() = default;
    // Reads each module's initializer once and keeps the non-empty ones.
    explicit InitializersHolder(const std::vector<IModuleInstaller*>& installers);

    // A copy of the list.
    std::vector<std::shared_ptr<IModuleInitializer>> ModuleInitializers() const { return initializers_; }

private:
    std::vector<std::shared_ptr<IModuleInitializer>> initializers_;
};

}  // namespace Thornvale::Core
