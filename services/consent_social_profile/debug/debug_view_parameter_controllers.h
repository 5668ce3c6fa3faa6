#pragma once
#include "services/consent_social_profile/debug/debug_view_parameter.h"

namespace Thornvale::DebugPanel {

class DebugButton;
class DebugConsolePopUp;
class DebugPanel;

// Driven by "Visible debug button": the debug button's opacity.
class DebugButtonVisibilityController final : public DebugViewParameterController<DebugButton, bool> {};
// Driven by "Visible debug console": the console pop-up's opacity.
class DebugConsolePopUpVisibilityController final
    : public DebugViewParameterController<DebugConsolePopUp, bool> {};
// The panel's opacity. Bound for a panel-opacity option; none drives it yet, and the panel takes
// its own opacity as a one-value view.
class DebugPanelAlphaController final : public DebugViewParameterController<DebugPanel, float> {};

}  // namespace Thornvale::DebugPanel
