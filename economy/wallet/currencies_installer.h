#pragma once
#include <memory>

#include "economy/wallet/currency_factory.h"
#include "framework/boot/module_installer.h"

namespace Thornvale::Wallet {

// Registers the game's eight currencies in the wallet module's registry, after the default
// modules (low priority). Their order is that of every currency list and message.
class CurrenciesInstaller final : public Core::ModuleInstaller {
public:
    Core::Priority priority() const override { return Core::Priority::Low; }
    void InstallBindings(Engine::DiContainer& container) override;

    std::shared_ptr<CurrencyFactory> Factory;

protected:
    void Inject(Engine::Injector& injector) override;
};

}  // namespace Thornvale::Wallet
