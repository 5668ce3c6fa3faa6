#pragma once
#include "engine/di/fwd.h"
#include "engine/routines/task.h"

namespace Thornvale::Core {

// Prepares a module asynchronously during start-up, after the module's bindings exist.
class IModuleInitializer {
public:
    virtual ~IModuleInitializer() = default;
    // Receives injected members before Prepare (the module-initialization step injects it).
    virtual void Inject(Engine::Injector& /*injector*/) {}
    virtual Engine::Task<void> Prepare() = 0;
};

}  // namespace Thornvale::Core
