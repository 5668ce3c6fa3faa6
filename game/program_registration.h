#pragma once

namespace Bowfolk {

// Registers everything the program knows as code, layer by layer: component types and modules,
// then the composition root's module and scene installers. Called once before any scene or
// context is made; safe to call again (tests do).
void RegisterProgram();

}  // namespace Bowfolk
