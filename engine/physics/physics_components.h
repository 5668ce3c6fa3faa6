#pragma once

namespace Engine {

class ComponentRegistry;

// Registers the colliders that data may carry by name; RegisterEngineComponents calls it.
void RegisterPhysicsComponents(Engine::ComponentRegistry& registry);

}  // namespace Engine
