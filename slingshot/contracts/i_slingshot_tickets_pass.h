#pragma once

namespace SlingshotGame {

// The ticket a launch costs.
class ISlingshotTicketsPass {
public:
    virtual ~ISlingshotTicketsPass() = default;
    // The wallet holds at least one slingshot ticket.
    virtual bool HaveTickets() const = 0;
    // Spends one slingshot ticket from the wallet; false, with nothing spent, when there is none.
    virtual bool TrySpendTicket() = 0;
};

}  // namespace SlingshotGame
