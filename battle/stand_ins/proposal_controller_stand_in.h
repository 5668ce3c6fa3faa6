#pragma once
#include "meta/contracts/i_proposal_controller.h"

namespace Bowfolk {

// No offer popup and no slingshot proposal, until the meta flow's proposal controller is bound.
class ProposalControllerStandIn final : public IProposalController {
public:
    bool ShouldShowSlingshotProposal() const override { return false; }
    bool TryToShowNextProposal(Thornvale::UI::UIScreen*& screen) override {
        screen = nullptr;
        return false;
    }
};

}  // namespace Bowfolk
