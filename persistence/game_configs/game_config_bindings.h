#pragma once

namespace Thornvale::Bowfolk {

// Fills the game's composition root with the rows of the settings and records this layer owns.
// Safe to call more than once.
void RegisterGameConfigBindings();

}  // namespace Thornvale::Bowfolk
