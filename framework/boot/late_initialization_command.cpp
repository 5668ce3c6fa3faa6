/*
 * Fetches the initializer that Execute calls, so injection must come before execution.
 */
#include "framework/boot/late_initialization_command.h"

#include "engine/di/injector.h"

namespace Thornvale::Core {

void LateInitializationCommand::Inject(Engine::Injector& injector) {
    initializer_ = injector.Get<ILateInitializer>();
}

}  // namespace Thornvale::Core
