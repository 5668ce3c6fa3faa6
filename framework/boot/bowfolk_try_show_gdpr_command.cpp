/*
 * Runs user consent as a locked step: Execute locks and starts the flow, and OnConfirmed reports
 * the end and unlocks.
 */
#include "framework/boot/bowfolk_try_show_gdpr_command.h"

#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "framework/boot/consent_flow_completed.h"
#include "framework/boot/startup_signals.h"

namespace Bowfolk {

void BowfolkTryShowGDPRCommand::Inject(Engine::Injector& injector) {
    signalBus_ = injector.Get<Engine::SignalBus>();
    userConsentManager = injector.Get<IUserConsentManager>();
}

void BowfolkTryShowGDPRCommand::Execute() {
    signalBus_->Fire(TechnicalStepStart(kStepName));
    // Taken before the flow starts, so that a callback arriving before StartFlow returns still
    // finds the lock to release.
    Lock();
    // The flow may finish long after this step returns: the callback keeps the command alive.
    auto self = std::static_pointer_cast<BowfolkTryShowGDPRCommand>(shared_from_this());
    userConsentManager->StartFlow([self] { self->OnConfirmed(); }, false);
}

void BowfolkTryShowGDPRCommand::OnConfirmed() {
    // Both signals are fired before Unlock, so before the sequence can move on.
    signalBus_->Fire<Thornvale::Gdpr::ConsentFlowCompleted>();
    signalBus_->Fire(TechnicalStepFinish(kStepName));
    Unlock();
}

}  // namespace Bowfolk
