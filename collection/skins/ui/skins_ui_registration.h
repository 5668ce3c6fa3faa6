#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Bowfolk {

// The skins screens' components: the skins screen with its cards and panel, and the new-skin popup.
void RegisterSkinsUiComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk
