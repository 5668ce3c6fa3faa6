#pragma once
#include "screens/contracts/i_menu_tutorial_service.h"

namespace Bowfolk {

// A menu tutorial that is never due, until the game screens' tutorial service is bound.
class MenuTutorialServiceStandIn final : public IMenuTutorialService {
public:
    bool TutorialsIsNeeded() const override { return false; }
    bool TryShowTutorials() override { return false; }
};

}  // namespace Bowfolk
