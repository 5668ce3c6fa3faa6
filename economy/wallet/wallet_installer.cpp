/*
 * Binds the wallet's services as single instances and its two settings assets from kSettingsPath.
 */
#include "economy/wallet/wallet_installer.h"

#include "economy/wallet/account_factory.h"
#include "economy/wallet/backpack.h"
#include "economy/wallet/currency_data_collection.h"
#include "economy/wallet/currency_factory.h"
#include "economy/wallet/money_factory.h"
#include "economy/wallet/wallet.h"
#include "economy/wallet/wallet_config.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "framework/commands/binder_extensions.h"

namespace Thornvale::Wallet {

void WalletInstaller::InstallBindings(Engine::DiContainer& container) {
    container.Bind<CurrencyFactory>().AsSingle().NonLazy();
    container.Bind<AccountFactory>().AsSingle();
    // NonLazy matters: the constructor sets MoneyFactory::Instance(), which would stay null until
    // something asked for the factory. The IDisposable binding lets the container clear it.
    container.Bind<MoneyFactory, Engine::IDisposable>().To<MoneyFactory>().AsSingle().NonLazy();
    // One Wallet behind all three interfaces, so the counters read the same balances the game
    // changes.
    container.Bind<IWallet, UI::ICurrencyBalances, Engine::IInitializable>().To<Wallet>().AsSingle();
    container.Bind<IBackpack>().To<Backpack>().AsSingle();
    Core::FromResourceSettings(container.Bind<CurrencyDataCollection>(), kSettingsPath);
    Core::FromResourceSettings(container.Bind<WalletConfig>(), kSettingsPath);
}

}  // namespace Thornvale::Wallet
