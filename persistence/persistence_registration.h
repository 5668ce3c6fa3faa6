#pragma once
// What the persistence layer registers while the program starts: the app (and the tests that boot
// the whole game) call these once before the first scene loads.

namespace Engine {
class ComponentRegistry;
}

namespace Thornvale::Core {
class ModuleCatalog;
}

namespace Bowfolk {

// The config, remote-config, settings and save modules, each at its place in discovery order.
void RegisterPersistenceModules(Thornvale::Core::ModuleCatalog& catalog);
// The save framework's scene components, by name.
void RegisterPersistenceComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk
