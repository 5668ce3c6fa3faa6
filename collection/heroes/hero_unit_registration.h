#pragma once
// The hero unit's component row.

namespace Engine {
class ComponentRegistry;
}

namespace Bowfolk {

// Hero, the component of every hero's figure template.
void RegisterHeroUnitComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk
