#pragma once
#include "framework/boot/module_installer.h"

namespace Thornvale::Configs::Firebase {

// The fetcher module: binds the remote-config fetcher, and the service's client when nothing
// bound one before. The remote test groups' service is the Firebase module's; this one binds it
// only in a start-up without that module.
class FirebaseConfigsInstaller final : public Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Thornvale::Configs::Firebase
