#pragma once
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_screen.h"

namespace SlingshotGame {

// The mode's result screen for a shot that stopped short; its roulette and buttons come with the
// mode's result screens.
class SlingshotUILoseScreen final : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(SlingshotUILoseScreen)
};

}  // namespace SlingshotGame
