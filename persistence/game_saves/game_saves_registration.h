#pragma once

namespace Bowfolk {

// The game's save components' module; the app calls it once before the first scene loads,
// next to RegisterSavesModules(). Safe to call more than once.
void RegisterGameSavesModules();

}  // namespace Bowfolk
