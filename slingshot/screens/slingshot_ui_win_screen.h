#pragma once
#include "engine/di/signal_bus.h"
#include "engine/scene/component_registry.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/screens/slingshot_ui_result_screen.h"

namespace SlingshotGame {

// The mode's result screen for a shot that reached the finish; its ticket bonus and staged
// presentation come with the mode's result screens.
class SlingshotUIWinScreen final : public SlingshotUIResultScreen {
    BOWFOLK_COMPONENT(SlingshotUIWinScreen)

protected:
    void FireGoingOn(Engine::SignalBus& bus) override { bus.Fire<SlingshotLevelCompleted>(); }
};

}  // namespace SlingshotGame
