#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Bowfolk {

// Lists the battle scene's props (balloons, clouds, lighting, markers) with the registry.
void RegisterScenePropsComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk
