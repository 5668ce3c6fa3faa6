#pragma once
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_screen.h"

namespace SlingshotGame {

// The mode's result screen for a shot that reached the finish; its rewards and buttons come with
// the mode's result screens.
class SlingshotUIWinScreen final : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(SlingshotUIWinScreen)
};

}  // namespace SlingshotGame
