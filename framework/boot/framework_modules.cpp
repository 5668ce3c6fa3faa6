// The framework layer's modules. Listing them here, in a function the app calls, keeps them
// in the program when the layer is linked as a static library.
#include "framework/boot/core_installer.h"
#include "framework/boot/framework_registration.h"
#include "framework/boot/late_initializable_installer.h"
#include "framework/boot/module_order.h"
#include "framework/boot/module_registry.h"

namespace Bowfolk {

void RegisterFrameworkModules() {
    using Thornvale::Core::ModuleRegistry;
    namespace Order = Thornvale::Core::ModuleOrder;
    ModuleRegistry::Register<Thornvale::Core::CoreInstaller>(Order::CoreInstaller);
    ModuleRegistry::Register<Thornvale::Core::LateInitializableInstaller>(Order::LateInitializableInstaller);
}

}  // namespace Bowfolk
