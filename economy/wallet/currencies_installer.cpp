/*
 * Fills the currency registry at boot. Inject has to run before InstallBindings, which works on
 * the registry pointer stored there and registers nothing when it is null.
 */
#include "economy/wallet/currencies_installer.h"

#include "economy/contracts/currencies.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"

namespace Thornvale::Wallet {

void CurrenciesInstaller::Inject(Engine::Injector& injector) {
    Factory = injector.TryGet<CurrencyFactory>();
}

void CurrenciesInstaller::InstallBindings(Engine::DiContainer& /*container*/) {
    if (!Factory) {
        Engine::Log::Error("[CurrenciesInstaller] No currency registry is bound; no currency is registered");
        return;
    }
    // CurrencyTypeID::All lists the same classes in the same order, so a new currency belongs in
    // both places.
    Factory->Register<Gold>();
    Factory->Register<Gem>();
    Factory->Register<Davizer>();
    Factory->Register<ZeusToken>();
    Factory->Register<AresToken>();
    Factory->Register<YmirToken>();
    Factory->Register<SlingshotTicket>();
    Factory->Register<SlingshotCoin>();
}

}  // namespace Thornvale::Wallet
