/*
 * Declares both window signals, which UIFactory fires on the bus, and binds IUIFactory to a single
 * UIFactory, so all users share one list of open windows.
 */
#include "framework/ui/ui_installer.h"

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "framework/ui/ui_factory.h"
#include "framework/ui/window_signals.h"

namespace Thornvale::UI {

void UIInstaller::InstallBindings(Engine::DiContainer& container) {
    container.signalBus().DeclareSignal<WindowCreating>();
    container.signalBus().DeclareSignal<WindowClosing>();
    container.Bind<IUIFactory>().To<UIFactory>().AsSingle();
}

}  // namespace Thornvale::UI
