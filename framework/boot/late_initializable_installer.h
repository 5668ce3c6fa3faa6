#pragma once
#include "framework/boot/module_installer.h"

namespace Thornvale::Core {

// The module that binds the late initializer.
class LateInitializableInstaller final : public ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Thornvale::Core
