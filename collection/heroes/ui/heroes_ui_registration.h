#pragma once

namespace Engine {
class ComponentRegistry;
class DiContainer;
}  // namespace Engine

namespace Bowfolk {

// The tavern's component types here: the hero card (the screen belongs to the screens).
void RegisterHeroesUiComponents(Engine::ComponentRegistry& registry);

// The tavern's services: the hero upgrade payment (made at start-up, for its purchase records).
void BindHeroesUi(Engine::DiContainer& container);

}  // namespace Bowfolk
