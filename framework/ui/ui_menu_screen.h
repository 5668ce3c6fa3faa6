#pragma once
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_screen.h"

namespace Thornvale::UI {

// The main menu screen. The screen controller knows it by class: the back button opens the exit
// dialog when it is the only open screen. The game's menu fills in the refresh.
class UIMenuScreen : public UIScreen {
    BOWFOLK_COMPONENT(UIMenuScreen)

public:
    // Refreshes the whole menu (power, level label, upgrade and offer buttons).
    virtual void UpdateUI() {}
};

}  // namespace Thornvale::UI
