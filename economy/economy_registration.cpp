// Listing the economy's types in functions the composition root calls keeps them in the
// program when the layer is linked as a static library.
#include "economy/economy_registration.h"

#include "economy/wallet/currencies_installer.h"
#include "economy/wallet/wallet_installer.h"
#include "framework/boot/module_order.h"
#include "framework/boot/module_registry.h"

namespace Bowfolk {

void RegisterEconomyModules() {
    using Thornvale::Core::ModuleRegistry;
    namespace Order = Thornvale::Core::ModuleOrder;
    ModuleRegistry::Register<Thornvale::Wallet::WalletInstaller>(Order::WalletInstaller);
    ModuleRegistry::Register<Thornvale::Wallet::CurrenciesInstaller>(Order::CurrenciesInstaller);
}

void RegisterEconomyComponents() {}

}  // namespace Bowfolk
