#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/di/fwd.h"
#include "framework/boot/i_user_consent_manager.h"
#include "framework/commands/lockable_command.h"

namespace UCM {
class UserConsentManagerInstance;
}

namespace Thornvale::Gdpr {

// The start-up consent step: marks the step for analytics, holds the sequence while the consent
// flow runs and fires ConsentFlowCompleted when it has finished. A manager that cannot be made
// is logged, and the sequence goes on without a flow. Reset drops the process's manager, so the
// next start-up step makes a new one.
class TryShowGDPRCommand final : public Core::LockableCommand {
public:
    static constexpr std::string_view kStepName = "user_consent";

    void Inject(Engine::Injector& injector);
    void Reset();

protected:
    void Execute() override;

private:
    void OnConfirmed();

    std::shared_ptr<Engine::SignalBus> SignalBus;
    std::shared_ptr<UCM::UserConsentManagerInstance> instance_;
    std::shared_ptr<::Bowfolk::IUserConsentManager> manager_;
};

}  // namespace Thornvale::Gdpr
