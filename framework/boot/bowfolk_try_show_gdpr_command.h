#pragma once
#include <memory>
#include <string_view>

#include "engine/di/fwd.h"
#include "framework/boot/i_user_consent_manager.h"
#include "framework/commands/lockable_command.h"

namespace Bowfolk {

// The start-up step that runs the consent flow and holds the sequence until the flow has
// finished, marking the step for analytics on both sides.
class BowfolkTryShowGDPRCommand final : public Thornvale::Core::LockableCommand {
public:
    static constexpr std::string_view kStepName = "user_consent";

    void Inject(Engine::Injector& injector);

protected:
    void Execute() override;

private:
    void OnConfirmed();

    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<IUserConsentManager> userConsentManager;
};

}  // namespace Bowfolk
