#pragma once
#include "framework/boot/module_installer.h"

namespace Thornvale::UI {

// The window toolkit's module: declares WindowCreating and WindowClosing and binds the factory
// as one shared instance.
class UIInstaller final : public Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Thornvale::UI
