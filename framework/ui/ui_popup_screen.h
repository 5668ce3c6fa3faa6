#pragma once
#include "framework/ui/ui_screen.h"

namespace Thornvale::UI {

// A screen the system back button may close.
class UIPopupScreen : public UIScreen {
protected:
    UIPopupScreen() = default;
    bool CanCloseFromBackButton() const override { return true; }
};

}  // namespace Thornvale::UI
