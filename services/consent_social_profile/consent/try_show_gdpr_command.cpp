/*
 * Runs the consent flow as a start-up step: Execute announces the step, locks the command and
 * starts the manager's flow, and OnConfirmed reports completion and unlocks. OnConfirmed is also
 * called directly when no manager can be had, so start-up is not left waiting for one.
 */
#include "services/consent_social_profile/consent/try_show_gdpr_command.h"

#include <exception>

#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "framework/boot/consent_flow_completed.h"
#include "framework/boot/startup_signals.h"
#include "services/consent_social_profile/consent/user_consent_log.h"
#include "services/consent_social_profile/consent/user_consent_manager.h"
#include "services/consent_social_profile/consent/user_consent_manager_instance.h"

namespace Thornvale::Gdpr {

void TryShowGDPRCommand::Inject(Engine::Injector& injector) {
    SignalBus = injector.Get<Engine::SignalBus>();
    instance_ = injector.TryGet<UCM::UserConsentManagerInstance>();
}

void TryShowGDPRCommand::Execute() {
    SignalBus->Fire(::Bowfolk::TechnicalStepStart(kStepName));
    // Locked before the flow starts, since the callback that unlocks could come before StartFlow
    // returns.
    Lock();
    std::string problem = "no consent manager is bound";
    try {
        if (instance_) manager_ = instance_->Instance();
    } catch (const std::exception& error) {
        problem = error.what();
    }
    if (!manager_) {
        UCM::UserConsentLog::LogError("The consent flow cannot start (" + problem +
                                      "); start-up goes on without it");
        OnConfirmed();
        return;
    }
    // The manager's flow ends with the manager, which the project container disposes with this
    // command's sequence, so the callback never outlives the command.
    manager_->StartFlow([this] { OnConfirmed(); }, false);
}

void TryShowGDPRCommand::Reset() {
    manager_.reset();
    // The command's own pointer is dropped first; the HasInstance test avoids a reset when there
    // is nothing to reset.
    if (instance_ && instance_->HasInstance()) instance_->Reset();
}

void TryShowGDPRCommand::OnConfirmed() {
    // Both signals go out before the command unlocks.
    SignalBus->Fire<ConsentFlowCompleted>();
    SignalBus->Fire(::Bowfolk::TechnicalStepFinish(kStepName));
    Unlock();
}

}  // namespace Thornvale::Gdpr
