#pragma once

namespace Thornvale::Bowfolk {

// Fills the game's composition root with the rows this layer owns: settings, records, the save
// components and the player profiler. Safe to call more than once.
void RegisterPersistenceGameBindings();

}  // namespace Thornvale::Bowfolk
