#pragma once

namespace Engine {

class ComponentRegistry;

// Registers the UI's component types with the component registry (templates name them).
void RegisterUiComponents(Engine::ComponentRegistry& registry);

}  // namespace Engine
