#pragma once
#include "engine/di/signal_bus.h"
#include "engine/scene/component_registry.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/screens/slingshot_ui_result_screen.h"

namespace SlingshotGame {

// The mode's result screen for a shot that stopped short; its roulette and staged presentation
// come with the mode's result screens.
class SlingshotUILoseScreen final : public SlingshotUIResultScreen {
    BOWFOLK_COMPONENT(SlingshotUILoseScreen)

protected:
    void FireGoingOn(Engine::SignalBus& bus) override { bus.Fire<SlingshotLevelFailed>(); }
};

}  // namespace SlingshotGame
