#pragma once
#include "economy/contracts/currencies.h"
#include "slingshot/contracts/i_slingshot_tickets_grant_service.h"

namespace Bowfolk {

// Zero slingshot tickets for every win, until the slingshot mode's grant service is bound.
class SlingshotTicketsGrantServiceStandIn final : public ISlingshotTicketsGrantService {
public:
    Thornvale::Wallet::Money OnLevelWon() override {
        return Thornvale::Wallet::Money(
            Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::SlingshotTicket>(), 0);
    }
};

}  // namespace Bowfolk
