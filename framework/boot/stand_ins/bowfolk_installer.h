#pragma once
#include "framework/boot/module_installer.h"

namespace Bowfolk::StandIns {

// Stands in for the game's main module as far as start-up needs it: declares
// InitializationCompleted and binds the internet connection checker (over the platform's
// reachability, which the app binds).
class BowfolkInstaller final : public Thornvale::Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Bowfolk::StandIns
