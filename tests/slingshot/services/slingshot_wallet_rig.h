/*
 * Wires a wallet and a backpack to one currency factory and one preferences file, so what a test
 * or service pays in can be read back through Balance.
 */
#pragma once
// A real wallet and reward backpack over preferences in a temporary folder, holding the
// currencies a slingshot test names: the economy the mode's services pay into.
#include <memory>

#include "economy/contracts/currencies.h"
#include "economy/wallet/account_factory.h"
#include "economy/wallet/backpack.h"
#include "economy/wallet/currency_factory.h"
#include "economy/wallet/money_factory.h"
#include "economy/wallet/wallet.h"
#include "engine/io/prefs.h"
#include "tests/engine/io/temp_directory.h"

namespace SlingshotTestSupport {

// The members are built in the order they are declared, and each initialiser uses the ones above
// it: preferences need the folder, the wallet needs currencies and preferences, the backpack needs
// the wallet. Reordering them would read members not yet built.
template <typename... Currencies>
struct WalletRig {
    Engine::Testing::TempDirectory folder;
    std::shared_ptr<Engine::Prefs> prefs = std::make_shared<Engine::Prefs>(folder / "prefs.json");
    std::shared_ptr<Thornvale::Wallet::CurrencyFactory> currencies = Registered();
    std::shared_ptr<Thornvale::Wallet::Wallet> wallet = std::make_shared<Thornvale::Wallet::Wallet>(
        std::make_shared<Thornvale::Wallet::AccountFactory>(currencies, prefs), currencies,
        std::make_shared<Thornvale::Wallet::WalletConfig>());
    std::shared_ptr<Thornvale::Wallet::Backpack> backpack = std::make_shared<Thornvale::Wallet::Backpack>(
        std::make_shared<Thornvale::Wallet::MoneyFactory>(currencies), currencies, wallet);

    template <typename T>
    int Balance() const {
        // Reads the wallet, not the backpack.
        return wallet->GetAmountOf<T>().Value();
    }
    template <typename T>
    void Add(int amount) {
        // Pays straight into the wallet without passing through the backpack.
        wallet->Add(Thornvale::Wallet::Money(Thornvale::Wallet::CurrencyInstance<T>(), amount));
    }

private:
    // Static, because it runs while the rig's members are still being initialised. The fold
    // registers the currencies from left to right.
    static std::shared_ptr<Thornvale::Wallet::CurrencyFactory> Registered() {
        auto factory = std::make_shared<Thornvale::Wallet::CurrencyFactory>();
        (factory->Register<Currencies>(), ...);
        return factory;
    }
};

}  // namespace SlingshotTestSupport
