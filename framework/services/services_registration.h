#pragma once

// What the framework's services register while the program starts; call once before the
// application-wide context runs (RegisterFrameworkModules is the natural place). Safe to call
// more than once.
namespace Engine {
class ComponentRegistry;
}  // namespace Engine

namespace Thornvale::Core {
class ModuleCatalog;
}  // namespace Thornvale::Core

namespace Bowfolk {

// TimeInstaller and UtilsInstaller, each at its place in discovery order.
void RegisterServicesModules(Thornvale::Core::ModuleCatalog& catalog);
// CoroutineProvider and ApplicationEventsTracker, by the names scenes and templates use.
void RegisterServicesComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk
