#pragma once

namespace Engine {
class ComponentRegistry;
}  // namespace Engine

namespace Bowfolk {

// Registers the battle's component types (castle contents, themes, projectiles, the camera rig,
// the ground and its pieces) so scenes and content templates can name them. The app calls it once at start.
void RegisterBattleComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk
