#pragma once
#include <functional>

#include "engine/app/play_script.h"
#include "engine/core/fwd.h"

namespace Bowfolk {

// Reads the "showScreen" script step, {"step": "showScreen", "screen": "UIMenuScreen"}: it
// opens one of the game's screens through the screen controller of the latest scene, as the
// game's own code does. The game has no menu flow yet, so scripts reach its screens through it
// (the menu first, then the exit dialog by the back button). `world` gives the running world.
Engine::CustomStepReader ShowScreenStep(std::function<Engine::World*()> world);

}  // namespace Bowfolk
