#pragma once

namespace Engine {
class ComponentRegistry;
class DiContainer;
}  // namespace Engine

namespace Bowfolk {

// The game screens' components, listed in a function the composition root calls so that they
// stay in the program when the layer is linked as a static library.
void RegisterScreensComponents(Engine::ComponentRegistry& registry);

// Binds the screens the rewarded actions reach (the get-Davizer popup) in the project container.
void BindRewardScreens(Engine::DiContainer& container);

}  // namespace Bowfolk
