#pragma once

namespace Engine {

class ComponentRegistry;

// Registers the cameras, renderers, mesh filters and lights by name; RegisterEngineComponents calls it.
void RegisterRenderComponents(Engine::ComponentRegistry& registry);

}  // namespace Engine
