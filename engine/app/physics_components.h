#pragma once

namespace Engine {

class ComponentRegistry;

// Registers the bodies, colliders and joints by name; RegisterEngineComponents calls it. Their
// field descriptions live next to it, in the one engine folder above both physics and the
// field visitors.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace Engine
