#pragma once

namespace Engine {
class World;
}  // namespace Engine

namespace Bowfolk {

// Registers everything the program knows as code, layer by layer, into the world that runs it:
// component types (the world's ComponentRegistry) and modules (its ModuleCatalog), then the
// composition root's module and scene installers. Called once before any scene or context is
// made; safe to call again.
void RegisterProgram(Engine::World& world);

}  // namespace Bowfolk
