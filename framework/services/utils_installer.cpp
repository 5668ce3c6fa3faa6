/*
 * Binds the helpers that other modules inject. The routine host and the events tracker are
 * components, each created on a new game object of its own, while the info tracker is bound
 * without one.
 */
#include "framework/services/utils_installer.h"

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "framework/services/application_events_tracker.h"
#include "framework/services/application_info_tracker.h"
#include "framework/services/coroutine_provider.h"

namespace Thornvale::Utils {

void UtilsInstaller::InstallBindings(Engine::DiContainer& container) {
    container.Bind<ICoroutineProvider>()
        .To<CoroutineProvider>()
        .FromNewComponentOnNewGameObject("CoroutineProvider")
        .AsSingle();
    container.Bind<IApplicationEventsTracker>()
        .To<ApplicationEventsTracker>()
        .FromNewComponentOnNewGameObject("ApplicationEventsTracker")
        .AsSingle();
    // One instance stands behind all three types, so the object run through the lifecycle
    // interfaces is the same one that is injected by name.
    container.Bind<Engine::IInitializable, Engine::IDisposable, ApplicationInfoTracker>()
        .To<ApplicationInfoTracker>()
        .AsSingle();
}

}  // namespace Thornvale::Utils
