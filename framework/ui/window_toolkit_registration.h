#pragma once
#include "framework/boot/program_registries.h"

// What the window toolkit registers while the program starts; call once before the
// application-wide context runs (RegisterFrameworkModules and RegisterFrameworkComponents are the
// natural places). Safe to call more than once.
namespace Bowfolk {

// UIInstaller at its place in discovery order.
void RegisterWindowToolkitModules(Thornvale::Core::ModuleCatalog& catalog);
// UIRoot, UIBackground and the faders, by the names templates use.
void RegisterWindowToolkitComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk
