#pragma once
#include "framework/boot/program_registries.h"

// What the framework's services register while the program starts; call once before the
// application-wide context runs (RegisterFrameworkModules is the natural place). Safe to call
// more than once.
namespace Bowfolk {

// TimeInstaller and UtilsInstaller, each at its place in discovery order.
void RegisterServicesModules(Thornvale::Core::ModuleCatalog& catalog);
// CoroutineProvider and ApplicationEventsTracker, by the names scenes and templates use.
void RegisterServicesComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk
