#pragma once

namespace Bowfolk {

// Fills the game's composition root with the rows the battle layer owns. Safe to call more than
// once.
void RegisterBattleGameBindings();

}  // namespace Bowfolk
