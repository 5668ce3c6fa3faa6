#include "persistence/persistence_registration.h"

#include "persistence/config_modules.h"
#include "persistence/saves/saves_registration.h"

namespace Bowfolk {

void RegisterPersistenceModules(Thornvale::Core::ModuleCatalog& catalog) {
    RegisterConfigModules(catalog);
    RegisterSavesModules(catalog);
}

void RegisterPersistenceComponents(Engine::ComponentRegistry& registry) {
    RegisterSaveComponents(registry);
}

}  // namespace Bowfolk
