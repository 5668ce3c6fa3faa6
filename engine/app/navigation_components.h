#pragma once

namespace Engine {

class ComponentRegistry;

// Registers the nav mesh agent by name, with its data fields, so object templates can carry one
// (a melee proxy); RegisterEngineComponents calls it.
void RegisterNavigationComponents(ComponentRegistry& registry);

}  // namespace Engine
