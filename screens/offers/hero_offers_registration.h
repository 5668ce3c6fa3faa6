#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Bowfolk {

// The hero purchase popups, the menu's hero sale buttons and popup, and the hero progress buttons.
void RegisterHeroOfferComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk
