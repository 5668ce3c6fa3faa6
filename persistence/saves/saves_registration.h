#pragma once
#include "framework/boot/program_registries.h"

// What the save framework registers while the program starts; the app (and the layer's tests)
// call these once before the first scene loads. Safe to call more than once.
namespace Bowfolk {

// The save module, at its place in discovery order.
void RegisterSavesModules(Thornvale::Core::ModuleCatalog& catalog);
// The save framework's scene components (the debug reset component), by name.
void RegisterSaveComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk
