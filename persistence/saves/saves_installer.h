#pragma once
#include "framework/boot/module_installer.h"

namespace Thornvale::Saves {

// The save module: declares OnPostLoad, puts the save steps into their places of the start-up
// sequence (4: read and parse, 11: apply, 12: unblock) and binds the whole save framework into
// the application container, each service one shared instance. Modules that own save-data classes bind a
// SaveTypeList; the catalogue gathers them when the container starts, and the injectors are built
// (and their registration logged) then.
class SavesInstaller final : public Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Thornvale::Saves
