#pragma once
#include <memory>

#include "framework/boot/i_module_initializer.h"
#include "framework/boot/module_installer.h"

namespace Bowfolk {

class FirebaseManager;

// The Firebase module: FirebaseManager (with Firebase's stand-ins) and the remote test groups'
// service; its initialiser starts Firebase during module initialisation.
class BowfolkFirebaseInstaller final : public Thornvale::Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
    std::shared_ptr<Thornvale::Core::IModuleInitializer> moduleInitializer() override;

    class Initializer final : public Thornvale::Core::IModuleInitializer {
    public:
        void Inject(Engine::Injector& injector) override;
        Engine::Task<void> Prepare() override;

        std::shared_ptr<::Bowfolk::FirebaseManager> FirebaseManager;
    };
};

}  // namespace Bowfolk
