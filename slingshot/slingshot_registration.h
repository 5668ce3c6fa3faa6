#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Bowfolk {

// Lists the slingshot mode's components for the composition root.
void RegisterSlingshotComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk
