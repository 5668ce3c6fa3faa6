#pragma once
#include "framework/boot/module_installer.h"

namespace Thornvale::Time {

// The module of the server time: its settings asset and the time service. Needs
// ICoroutineProvider (UtilsInstaller), Engine::Prefs and an IResourceLoader; uses
// Platform::IReachability when bound.
class TimeInstaller final : public Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Thornvale::Time
