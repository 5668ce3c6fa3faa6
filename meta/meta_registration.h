#pragma once

namespace Engine {
class ComponentRegistry;
class DiContainer;
}  // namespace Engine
namespace Thornvale::Core {
class ModuleCatalog;
}

namespace Bowfolk {

// The meta flow's component types (the feature announcement popup, the islands map and its screens).
void RegisterMetaComponents(Engine::ComponentRegistry& registry);

// The meta flow's modules (the update prompt's decisions, the phone's notifications).
void RegisterMetaModules(Thornvale::Core::ModuleCatalog& catalog);

// The feature unlocks: the status under its contracts and itself, the announcement settings
// ("Settings/FeaturesUnlockSettings") and the announcing service, each one shared instance.
void BindFeaturesUnlock(Engine::DiContainer& container);

// The saved countdowns: one manager under itself and its save contracts.
void BindGameTimersManager(Engine::DiContainer& container);

// The islands scene's land switching: one service under itself and its initialise contract.
void BindSwitchIslandsService(Engine::DiContainer& container);

}  // namespace Bowfolk
