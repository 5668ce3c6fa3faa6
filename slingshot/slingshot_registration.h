#pragma once

namespace Engine {
class ComponentRegistry;
}
namespace Thornvale::Core {
class ModuleCatalog;
}

namespace Bowfolk {

// Lists the slingshot mode's components for the composition root.
void RegisterSlingshotComponents(Engine::ComponentRegistry& registry);
// Lists the slingshot mode's application-wide module.
void RegisterSlingshotModules(Thornvale::Core::ModuleCatalog& catalog);

}  // namespace Bowfolk
