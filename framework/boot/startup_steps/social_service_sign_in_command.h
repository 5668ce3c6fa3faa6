#pragma once
#include "framework/commands/lockable_command.h"

namespace Bowfolk::StartupSteps {

// Step 15: signs in to the platform's game service, holding until it answers. Until the social layer binds
// its real step here, there is no service to wait for.
class SocialServiceSignInCommand final : public Thornvale::Core::LockableCommand {
protected:
    void Execute() override {
        Lock();
        Unlock();
    }
};

}  // namespace Bowfolk::StartupSteps
