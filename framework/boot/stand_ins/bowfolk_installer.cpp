#include "framework/boot/stand_ins/bowfolk_installer.h"

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "framework/boot/initialization_completed.h"
#include "framework/boot/internet_connection_checker.h"
#include "framework/ui/screen_registration.h"

namespace Bowfolk::StandIns {

void BowfolkInstaller::InstallBindings(Engine::DiContainer& container) {
    container.signalBus().DeclareSignal<InitializationCompleted>();
    container.Bind<IInternetConnectionChecker>().To<InternetConnectionChecker>().AsSingle();
    // The screen cache, content loader and screen providers of the game's screens.
    BindScreenServices(container);
}

}  // namespace Bowfolk::StandIns
