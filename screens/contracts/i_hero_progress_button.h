#pragma once

namespace Bowfolk {

// A main-menu button that shows the rewarded ads watched towards a hero; the menu asks it to
// refresh whenever it refreshes its buttons.
class IHeroProgressButton {
public:
    virtual ~IHeroProgressButton() = default;
    virtual void UpdateProgress() = 0;
};

}  // namespace Bowfolk
