#pragma once
#include <memory>

#include "engine/di/installer.h"
#include "framework/boot/i_module_installer.h"

namespace Thornvale::Core {

// Base of every feature module's installer. A class counts as a module only when it is
// registered itself in the module registry (the module mark); deriving from a module does
// not make a module.
class ModuleInstaller : public Engine::Installer, public IModuleInstaller {
public:
    // Always the module itself.
    Engine::Installer& contextInstaller() final { return *this; }
    void InjectContextInstaller(Engine::Injector& injector) final { Inject(injector); }

    std::shared_ptr<IModuleInitializer> moduleInitializer() override { return nullptr; }
    BuildType supportedBuildType() const override { return BuildType::Any; }
    PlatformType supportedPlatformType() const override { return PlatformType::Any; }
    Thornvale::Core::Priority priority() const override { return Priority::Simple; }

protected:
    // Injected members of the module, filled before InstallBindings.
    virtual void Inject(Engine::Injector& /*injector*/) {}
};

}  // namespace Thornvale::Core
