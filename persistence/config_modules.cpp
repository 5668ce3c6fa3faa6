// Listing the modules in a function the app calls keeps them in the program when the layer
// is linked as a static library.
#include "persistence/config_modules.h"

#include "framework/boot/module_catalog.h"
#include "framework/boot/module_order.h"
#include "persistence/configs/firebase_configs_installer.h"
#include "persistence/configs_installer.h"
#include "persistence/settings_installer.h"

namespace Bowfolk {

void RegisterConfigModules(Thornvale::Core::ModuleCatalog& catalog) {
    namespace Order = Thornvale::Core::ModuleOrder;
    catalog.Add<Thornvale::Configs::ConfigsInstaller>(Order::ConfigsInstaller);
    catalog.Add<Thornvale::Settings::SettingsInstaller>(Order::SettingsInstaller);
    catalog.Add<Thornvale::Configs::Firebase::FirebaseConfigsInstaller>(Order::FirebaseConfigsInstaller);
}

}  // namespace Bowfolk
