// The framework layer's modules. Listing them here, in a function the app calls, keeps them
// in the program when the layer is linked as a static library.
#include "framework/boot/app_flow_installer.h"
#include "framework/boot/core_installer.h"
#include "framework/boot/late_initializable_installer.h"
#include "framework/boot/module_catalog.h"
#include "framework/boot/module_order.h"
#include "framework/framework_registration.h"
#include "framework/services/services_registration.h"
#include "framework/ui/window_toolkit_registration.h"

namespace Bowfolk {

void RegisterFrameworkModules(Thornvale::Core::ModuleCatalog& catalog) {
    namespace Order = Thornvale::Core::ModuleOrder;
    catalog.Add<AppFlowInstaller>(Order::AppFlowInstaller);
    catalog.Add<Thornvale::Core::CoreInstaller>(Order::CoreInstaller);
    catalog.Add<Thornvale::Core::LateInitializableInstaller>(Order::LateInitializableInstaller);
    RegisterServicesModules(catalog);
    RegisterWindowToolkitModules(catalog);
}

}  // namespace Bowfolk
