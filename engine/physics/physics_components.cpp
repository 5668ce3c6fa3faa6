/*
 * Adds BoxCollider, the only component type registered here, to the registry passed in.
 */
#include "engine/physics/physics_components.h"

#include "engine/physics/box_collider.h"
#include "engine/scene/component_registry.h"

namespace Engine {

void RegisterPhysicsComponents(Engine::ComponentRegistry& registry) {
    registry.Register<BoxCollider>();
}

}  // namespace Engine
