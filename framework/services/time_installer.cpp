#include "framework/services/time_installer.h"

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/lifecycle_interfaces.h"
#include "framework/commands/binder_extensions.h"
#include "framework/services/time_service.h"
#include "framework/services/time_service_settings.h"

namespace Thornvale::Time {

void TimeInstaller::InstallBindings(Engine::DiContainer& container) {
    Core::FromResourceSettings(container.Bind<TimeServiceSettings>());
    // Also under its own type, for the debug tools' switch that fails every server read.
    container.Bind<ITimeService, Engine::IInitializable, TimeService>().To<TimeService>().AsSingle();
}

}  // namespace Thornvale::Time
