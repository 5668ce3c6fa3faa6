#pragma once

namespace Engine {
class ComponentRegistry;
class DiContainer;
}  // namespace Engine

namespace Bowfolk {

// The tavern's component types: the hero card and the hero screen.
void RegisterHeroesUiComponents(Engine::ComponentRegistry& registry);

// The tavern's services: the hero upgrade payment (made at start-up, for its purchase records).
void BindHeroesUi(Engine::DiContainer& container);

}  // namespace Bowfolk
