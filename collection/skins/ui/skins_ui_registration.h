#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Bowfolk {

// The new-skin popup (the skins screen is the game screens' own).
void RegisterSkinsUiComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk
