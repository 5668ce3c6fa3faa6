#pragma once

namespace Bowfolk {

// Fired near the end of the start-up sequence, once everything before level loading is in
// place; level loading waits for it. Declared by the game's main installer.
struct InitializationCompleted {};

}  // namespace Bowfolk
