// Listing the economy's types in functions the composition root calls keeps them in the
// program when the layer is linked as a static library.
#include "economy/economy_registration.h"

#include "economy/wallet/currencies_installer.h"
#include "economy/wallet/debug/currency_debug_line.h"
#include "economy/wallet/debug/debug_currency_indicator.h"
#include "economy/wallet/debug/wallet_debug.h"
#include "economy/wallet/debug/wallet_debug_toggle.h"
#include "economy/wallet/wallet_installer.h"
#include "engine/scene/component_registry.h"
#include "framework/boot/module_order.h"
#include "framework/boot/module_registry.h"

namespace Bowfolk {

void RegisterEconomyModules() {
    using Thornvale::Core::ModuleRegistry;
    namespace Order = Thornvale::Core::ModuleOrder;
    ModuleRegistry::Register<Thornvale::Wallet::WalletInstaller>(Order::WalletInstaller);
    ModuleRegistry::Register<Thornvale::Wallet::CurrenciesInstaller>(Order::CurrenciesInstaller);
}

void RegisterEconomyComponents() {
#if BOWFOLK_DEVELOPMENT
    using Engine::ComponentRegistry;
    namespace Debug = Thornvale::Wallet::Debug;
    ComponentRegistry::Register<Debug::WalletDebug>();
    ComponentRegistry::Register<Debug::CurrencyDebugLine>();
    ComponentRegistry::Register<Debug::DebugCurrencyIndicator>();
    ComponentRegistry::Register<Debug::WalletDebugToggle>();
#endif
}

}  // namespace Bowfolk
