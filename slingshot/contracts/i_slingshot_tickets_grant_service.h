#pragma once
#include "economy/contracts/money.h"

namespace Bowfolk {

// The slingshot tickets a won level pays.
class ISlingshotTicketsGrantService {
public:
    virtual ~ISlingshotTicketsGrantService() = default;
    // Adds the tickets a win earns to the wallet and returns them; zero tickets (and nothing
    // added) while the slingshot mode is off or not reached.
    virtual Thornvale::Wallet::Money OnLevelWon() = 0;
};

}  // namespace Bowfolk
