#pragma once
#include "engine/core/fwd.h"
#include "engine/window/window_options.h"

namespace Engine {

// Plays a world in a window until it closes, the game quits or the frame count is reached:
// events in, a frame, the picture out, paced to the target frame rate, with the frame time in
// the title when asked. Writes the last frame to options.screenshot when set. Returns the exit
// code: 0, or 1 when no window opened or the screenshot could not be written.
int RunWindowed(World& world, const WindowOptions& options);

}  // namespace Engine
