#pragma once

namespace Thornvale::UI {
class UIScreen;
}

namespace Bowfolk {

// The offer popups the main menu may open when it comes up.
class IProposalController {
public:
    virtual ~IProposalController() = default;
    // The slingshot mode's proposal is due.
    virtual bool ShouldShowSlingshotProposal() const = 0;
    // Opens the next due offer popup; true with its screen when one was opened, else false and
    // null.
    virtual bool TryToShowNextProposal(Thornvale::UI::UIScreen*& screen) = 0;
};

}  // namespace Bowfolk
