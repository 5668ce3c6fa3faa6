// Listing the services' modules and components in functions the app calls keeps them in the
// program when the layer is linked as a static library.
#include "framework/services/services_registration.h"

#include "engine/scene/component_registry.h"
#include "framework/boot/module_catalog.h"
#include "framework/boot/module_order.h"
#include "framework/services/application_events_tracker.h"
#include "framework/services/coroutine_provider.h"
#include "framework/services/sound_and_haptics_components.h"
#include "framework/services/time_installer.h"
#include "framework/services/utils_installer.h"

namespace Bowfolk {

void RegisterServicesModules(Thornvale::Core::ModuleCatalog& catalog) {
    namespace Order = Thornvale::Core::ModuleOrder;
    catalog.Add<Thornvale::Time::TimeInstaller>(Order::TimeInstaller);
    catalog.Add<Thornvale::Utils::UtilsInstaller>(Order::UtilsInstaller);
}

void RegisterServicesComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Thornvale::Utils::CoroutineProvider>();
    registry.Register<Thornvale::Utils::ApplicationEventsTracker>();
    RegisterSoundAndHapticsComponents(registry);
}

}  // namespace Bowfolk
