#pragma once
#include <string_view>

#include "framework/boot/module_installer.h"

namespace Thornvale::Wallet {

// The wallet's module: the currency registry, the account and money factories, the wallet
// (also what the currency counters read), the backpack and the two assets of
// "Settings/Wallet". The currencies are registered afterwards by CurrenciesInstaller.
class WalletInstaller final : public Core::ModuleInstaller {
public:
    static constexpr std::string_view kSettingsPath = "Settings/Wallet";

    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Thornvale::Wallet
