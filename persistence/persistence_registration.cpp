/*
 * Passes start-up registration on to the config and save parts, config modules ahead of save
 * modules in the catalog, and adds the three debug components to the scene registry directly,
 * since no helper covers them.
 */
#include "persistence/persistence_registration.h"

#include "engine/scene/component_registry.h"
#include "persistence/config_modules.h"
#include "persistence/configs/configs_debug.h"
#include "persistence/saves/saves_registration.h"

namespace Bowfolk {

void RegisterPersistenceModules(Thornvale::Core::ModuleCatalog& catalog) {
    RegisterConfigModules(catalog);
    RegisterSavesModules(catalog);
}

void RegisterPersistenceComponents(Engine::ComponentRegistry& registry) {
    RegisterSaveComponents(registry);
    // The debug panel's config page.
    registry.Register<Thornvale::Configs::ConfigsDebug>();
    registry.Register<Thornvale::Configs::ConfigContentDebug>();
    registry.Register<Thornvale::Configs::ToggleView>();
}

}  // namespace Bowfolk
