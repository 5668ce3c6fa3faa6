#pragma once
// The gods screens' components and their factory, as the game and the tests register them.

namespace Engine {
class ComponentRegistry;
class DiContainer;
}  // namespace Engine

namespace Gameplay::UI {

// Every component of the gods screen, the cards offer and the gem offer.
void RegisterGodsUiComponents(Engine::ComponentRegistry& registry);
// GodCardFactory, making cards through `container`.
void BindGodCardFactory(Engine::DiContainer& container);

}  // namespace Gameplay::UI
