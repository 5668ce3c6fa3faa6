#pragma once

namespace Bowfolk {

// The main menu's upgrade panel as the menu sees it: the refresh of its buttons and the
// attention bounce it offers a new player.
class IMenuUpgradePanel {
public:
    virtual ~IMenuUpgradePanel() = default;
    virtual void UpdateButtonsView() = 0;
    virtual void TryBounceUpgradeButtons() = 0;
};

}  // namespace Bowfolk
