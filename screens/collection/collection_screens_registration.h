#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Bowfolk {

// The skins screen with its tabs, panels, cards, selected-skin button and tab badges.
void RegisterCollectionScreenComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk
