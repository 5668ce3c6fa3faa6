/*
 * Fires TechnicalInitializationFinish on the signal bus taken in Inject, so injection must come
 * before Execute, which does not lock and so lets its sequence go on at once.
 */
#include "framework/boot/technical_initialization_finish_command.h"

#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "framework/boot/startup_signals.h"

namespace Bowfolk {

void TechnicalInitializationFinishCommand::Inject(Engine::Injector& injector) {
    signalBus_ = injector.Get<Engine::SignalBus>();
}

void TechnicalInitializationFinishCommand::Execute() {
    signalBus_->Fire<TechnicalInitializationFinish>();
}

}  // namespace Bowfolk
