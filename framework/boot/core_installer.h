#pragma once
#include "framework/boot/module_installer.h"

namespace Thornvale::Core {

// The module that declares the start-up signals.
class CoreInstaller final : public ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Thornvale::Core
