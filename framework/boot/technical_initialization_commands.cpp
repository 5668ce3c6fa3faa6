/*
 * Fires the signal that marks the start of technical initialisation; Inject has to fetch the bus
 * before Execute uses it.
 */
#include "framework/boot/technical_initialization_commands.h"

#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "framework/boot/startup_signals.h"

namespace Bowfolk {

void TechnicalInitializationCommands::Inject(Engine::Injector& injector) {
    signalBus_ = injector.Get<Engine::SignalBus>();
}

void TechnicalInitializationCommands::Execute() {
    signalBus_->Fire<TechnicalInitializationStart>();
}

}  // namespace Bowfolk
