/*
 * Binds one shared late initializer, which gathers its services when it is made, so they must be
 * bound by then.
 */
#include "framework/boot/late_initializable_installer.h"

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "framework/boot/late_initializer.h"

namespace Thornvale::Core {

void LateInitializableInstaller::InstallBindings(Engine::DiContainer& container) {
    container.Bind<ILateInitializer>().To<LateInitializer>().AsSingle();
}

}  // namespace Thornvale::Core
