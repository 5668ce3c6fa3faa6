#pragma once
#include "framework/boot/module_installer.h"

namespace Thornvale::Bowfolk::Save {

// The game's save components: binds each as one shared instance under itself and its save
// contracts, in the order of the save document's catalogue, and lists their save-data classes
// (with the level and game-timer records whose owners live elsewhere) for the save module.
class GameSavesInstaller final : public Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Thornvale::Bowfolk::Save
