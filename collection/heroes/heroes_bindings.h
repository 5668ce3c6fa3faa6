#pragma once
// The composition root's rows for the heroes, one call per row.

namespace Engine {
class ComponentRegistry;
class DiContainer;
}  // namespace Engine

namespace Bowfolk {

// The hero settings classes this layer adds (HeroItemsCollection), for the settings loader;
// bound before the settings module installs (project-wide).
void BindHeroesSettingsTypes(Engine::DiContainer& container);
// The lazy provider of the battle scene's HeroManager, as IHeroManager (project-wide).
void BindHeroManagerProvider(Engine::DiContainer& container);
// The battle scene's rows: the HeroItemsCollection settings instance and HeroShopConductor,
// made at once with its initialise and dispose steps.
void BindHeroesSceneRows(Engine::DiContainer& container);

// HeroManager and HeroBalloon (the balloon's spotlight is one of the game's screens).
void RegisterHeroesComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk
