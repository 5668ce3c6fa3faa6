#pragma once

namespace Bowfolk {

// Registers the battle's component types (castle contents, themes, projectiles) so scenes and
// content templates can name them. The app calls it once at start.
void RegisterBattleComponents();

}  // namespace Bowfolk
