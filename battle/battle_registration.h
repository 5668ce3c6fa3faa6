#pragma once
#include "framework/boot/program_registries.h"

namespace Bowfolk {

// Registers the battle's component types (castle contents, themes, projectiles, the camera rig, the
// ground and its pieces, units, ragdolls, bosses and kill trackers) so scenes and content templates
// can name them. The app calls it once at start.
void RegisterBattleComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk
