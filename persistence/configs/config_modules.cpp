// Listing the modules in a function the app calls keeps them in the program when the layer
// is linked as a static library.
#include "persistence/configs/config_modules.h"

#include "framework/boot/module_order.h"
#include "framework/boot/module_registry.h"
#include "persistence/configs/configs_installer.h"
#include "persistence/configs/firebase_configs_installer.h"
#include "persistence/settings/settings_installer.h"

namespace Bowfolk {

void RegisterConfigModules() {
    using Thornvale::Core::ModuleRegistry;
    namespace Order = Thornvale::Core::ModuleOrder;
    ModuleRegistry::Register<Thornvale::Configs::ConfigsInstaller>(Order::ConfigsInstaller);
    ModuleRegistry::Register<Thornvale::Settings::SettingsInstaller>(Order::SettingsInstaller);
    ModuleRegistry::Register<Thornvale::Configs::Firebase::FirebaseConfigsInstaller>(
        Order::FirebaseConfigsInstaller);
}

}  // namespace Bowfolk
