/*
 * Asks the wallet whether it can cover one slingshot ticket, and spends it. Without a wallet both
 * answers are false, and HaveTickets reserves nothing, so the result of TrySpendTicket is the one
 * that counts.
 */
#include "slingshot/services/slingshot_tickets_pass.h"

#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "engine/di/injector.h"

namespace SlingshotGame {

namespace {
Thornvale::Wallet::Money OneTicket() {
    using namespace Thornvale::Wallet;
    return Money(CurrencyInstance<SlingshotTicket>(), Amount(1));
}
}  // namespace

void SlingshotTicketsPass::Inject(Engine::Injector& injector) {
    wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
}

bool SlingshotTicketsPass::HaveTickets() const {
    return wallet_ && wallet_->CanSpent(OneTicket());
}

bool SlingshotTicketsPass::TrySpendTicket() {
    return wallet_ && wallet_->TrySpend(OneTicket());
}

}  // namespace SlingshotGame
