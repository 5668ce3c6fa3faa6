#pragma once
#include <memory>

#include "engine/di/fwd.h"
#include "framework/boot/i_module_initializer.h"
#include "framework/boot/module_types.h"

namespace Thornvale::Core {

// A feature module as the application installer sees it: what to install, how to prepare it
// and where it belongs.
class IModuleInstaller {
public:
    virtual ~IModuleInstaller() = default;
    // The installer to inject and run.
    virtual Engine::Installer& contextInstaller() = 0;
    // Injects the context installer before it runs.
    virtual void InjectContextInstaller(Engine::Injector& injector) = 0;
    // A new initializer each time it is read, or empty.
    virtual std::shared_ptr<IModuleInitializer> moduleInitializer() = 0;
    virtual BuildType supportedBuildType() const = 0;
    virtual PlatformType supportedPlatformType() const = 0;
    virtual Priority priority() const = 0;
};

}  // namespace Thornvale::Core
