#pragma once
#include <memory>

#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/contracts/money.h"
#include "slingshot/contracts/i_slingshot_tickets_pass.h"

namespace SlingshotGame {

// Spends one SlingshotTicket from the wallet per launch. Replaced by the tickets pass of issue
// "Slingshot upgrades, tickets, the attempt from first touch to result, its rewards, and the mode's
// flow commands".
class SlingshotTicketsPass final : public ISlingshotTicketsPass {
public:
    explicit SlingshotTicketsPass(std::shared_ptr<Thornvale::Wallet::IWallet> wallet)
        : wallet_(std::move(wallet)) {}

    bool TrySpendTicket() override {
        using namespace Thornvale::Wallet;
        return wallet_ && wallet_->TrySpend(Money(CurrencyInstance<SlingshotTicket>(), Amount(1)));
    }

private:
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
};

}  // namespace SlingshotGame
