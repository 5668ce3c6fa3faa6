/*
 * Gathers the services once, in the constructor; Initialize keeps no record, so calling it again
 * tells them again.
 */
#include "framework/boot/late_initializer.h"

#include "engine/di/injector.h"

namespace Thornvale::Core {

LateInitializer::LateInitializer(Engine::Injector& injector)
    : initializables_(injector.GetAll<ILateInitializable>()) {}

void LateInitializer::Initialize() {
    for (const auto& initializable : initializables_) initializable->LateInitialize();
}

}  // namespace Thornvale::Core
