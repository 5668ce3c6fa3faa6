#pragma once
#include "framework/boot/program_registries.h"

// What the framework layer registers while the program starts; the app (and the layer's
// tests) call these once before the first scene loads. Safe to call more than once.
namespace Bowfolk {

// The framework's modules, each with its place in discovery order.
void RegisterFrameworkModules(Thornvale::Core::ModuleCatalog& catalog);
// The framework's component types, by the names scenes and templates use.
void RegisterFrameworkComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk
