#pragma once

namespace Engine {
class ComponentRegistry;
class DiContainer;
}  // namespace Engine

namespace Bowfolk {

// The step tutorials' components: the gods statue tutorial, the highlight and the tap pointer.
void RegisterMenuTutorialComponents(Engine::ComponentRegistry& registry);
// For the whole application: the highlighting of controls over the darkening overlay, and the
// tap pointers (their settings asset and their factory).
void BindMenuTutorialFramework(Engine::DiContainer& container);
// For the battle scene: the tutorials' settings asset and the service that decides, when the
// main menu opens, whether the gods statue tutorial is due.
void BindMenuTutorialService(Engine::DiContainer& container);

}  // namespace Bowfolk
