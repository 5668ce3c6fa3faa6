#pragma once
#include <memory>
#include <string_view>

#include "engine/di/fwd.h"
#include "engine/routines/task.h"
#include "framework/commands/lockable_command.h"

namespace Bowfolk::PlayerProfiler {
class IPlayerProfiler;
}

namespace Ombrel::Social {

class ISocialService;

// Start-up step: signs the player in to the games service, interactively on the first launch
// and silently afterwards, and holds the sequence until the platform answers. It lets the
// sequence go on every way the sign-in ends, an error included; start-up goes on signed out.
class SocialServiceSignInCommand final : public Thornvale::Core::LockableCommand {
public:
    static constexpr std::string_view kCommandName = "SocialServiceSignInCommand";

    void Inject(Engine::Injector& injector);

    std::shared_ptr<ISocialService> SocialService;
    std::shared_ptr<::Bowfolk::PlayerProfiler::IPlayerProfiler> PlayerProfiler;

protected:
    void Execute() override;

private:
    static Engine::Task<void> SignIn(std::shared_ptr<SocialServiceSignInCommand> self);
};

}  // namespace Ombrel::Social
