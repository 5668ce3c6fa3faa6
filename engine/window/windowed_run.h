#pragma once
#include "engine/core/fwd.h"
#include "engine/window/window_options.h"

namespace Engine {

// Plays a world in a window until it closes, the game quits or the frame count is reached:
// events in, a frame, the picture out, paced to the target frame rate, with the frame time in
// the title when asked. Writes the last frame to options.screenshot when set. Returns an exit
// code: kRanToEnd, kScreenshotFailed, or kNoWindow (nothing ran: the caller may go on headless).
int RunWindowed(World& world, const WindowOptions& options);

// What RunWindowed returns.
namespace WindowedRunResult {
inline constexpr int kRanToEnd = 0;
inline constexpr int kScreenshotFailed = 1;
inline constexpr int kNoWindow = 2;
}  // namespace WindowedRunResult

}  // namespace Engine
