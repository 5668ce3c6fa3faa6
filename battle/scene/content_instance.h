#pragma once
#include "engine/core/fwd.h"
#include "engine/di/fwd.h"

namespace Engine {
class ObjectTemplate;
}

namespace Bowfolk {

// A new instance of loaded content (a castle, a theme) under `parent`, keeping the template's own
// local pose; its components are injected from `container`, when one is given, before they
// wake. Null after the instantiator's error line when the template cannot be built. With `wake`
// false its Awake and OnEnable are held for the caller's World::ReleaseLifecycle.
Engine::GameObject* InstantiateContent(Engine::World& world, const Engine::ObjectTemplate& content,
                                       Engine::Transform* parent, Engine::DiContainer* container,
                                       bool wake = true);

}  // namespace Bowfolk
