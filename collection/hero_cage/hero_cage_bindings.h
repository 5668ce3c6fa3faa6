#pragma once
// The composition root's rows for the hero cage.

namespace Engine {
class ComponentRegistry;
class DiContainer;
}  // namespace Engine

namespace Thornvale::Bowfolk::HeroCage {

// The cage's settings class, for the settings loader; bound before that module installs
// (project-wide). The cage's config is one of the game's config types (persistence).
void BindHeroCageTypes(Engine::DiContainer& container);
// HeroCageService as one shared instance (also as the battle's IHeroCageService), the
// HeroCageSettings settings instance, and HeroCageSave under itself and its save contracts with
// its record in the save document's list.
void BindHeroCageService(Engine::DiContainer& container);
// HeroCageSave alone (part of BindHeroCageService).
void BindHeroCageSave(Engine::DiContainer& container);

// The cage screens: UIHeroCageButton and UIHeroCagePopup.
void RegisterHeroCageComponents(Engine::ComponentRegistry& registry);

}  // namespace Thornvale::Bowfolk::HeroCage
