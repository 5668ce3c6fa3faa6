#include "services/consent_social_profile/consent/try_show_gdpr_command.h"

#include <exception>

#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "framework/boot/consent_flow_completed.h"
#include "framework/boot/startup_signals.h"
#include "services/consent_social_profile/consent/user_consent_log.h"

namespace Thornvale::Gdpr {

void TryShowGDPRCommand::Inject(Engine::Injector& injector) {
    SignalBus = injector.Get<Engine::SignalBus>();
    try {
        manager_ = injector.TryGet<::Bowfolk::IUserConsentManager>();
        if (!manager_) managerProblem_ = "no consent manager is bound";
    } catch (const std::exception& error) {
        managerProblem_ = error.what();
    }
}

void TryShowGDPRCommand::Execute() {
    SignalBus->Fire(::Bowfolk::TechnicalStepStart(kStepName));
    Lock();
    if (!manager_) {
        UCM::UserConsentLog::LogError("The consent flow cannot start (" + managerProblem_ +
                                      "); start-up goes on without it");
        OnConfirmed();
        return;
    }
    // The manager's flow ends with the manager, which the project container disposes with this
    // command's sequence, so the callback never outlives the command.
    manager_->StartFlow([this] { OnConfirmed(); }, false);
}

void TryShowGDPRCommand::OnConfirmed() {
    SignalBus->Fire<ConsentFlowCompleted>();
    SignalBus->Fire(::Bowfolk::TechnicalStepFinish(kStepName));
    Unlock();
}

}  // namespace Thornvale::Gdpr
