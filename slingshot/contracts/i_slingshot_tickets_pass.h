#pragma once

namespace SlingshotGame {

// The ticket a launch costs.
class ISlingshotTicketsPass {
public:
    virtual ~ISlingshotTicketsPass() = default;
    // Spends one slingshot ticket from the wallet; false, with nothing spent, when there is none.
    virtual bool TrySpendTicket() = 0;
};

}  // namespace SlingshotGame
