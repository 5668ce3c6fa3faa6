/*
 * Declares the start-up signals on the container's own bus, among them the StartApp that AppRoot
 * fires and the step signals that the consent step fires. ConsentFlowCompleted is not among them.
 */
#include "framework/boot/core_installer.h"

#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "framework/boot/startup_signals.h"

namespace Thornvale::Core {

void CoreInstaller::InstallBindings(Engine::DiContainer& container) {
    Engine::SignalBus& bus = container.signalBus();
    bus.DeclareSignal<Bowfolk::StartApp>();
    bus.DeclareSignal<Bowfolk::TechnicalInitializationStart>();
    bus.DeclareSignal<Bowfolk::TechnicalInitializationFinish>();
    bus.DeclareSignal<Bowfolk::TechnicalStepStart>();
    bus.DeclareSignal<Bowfolk::TechnicalStepFinish>();
}

}  // namespace Thornvale::Core
