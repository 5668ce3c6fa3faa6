#pragma once
#include "framework/commands/lockable_command.h"

namespace Bowfolk::StartupSteps {

// Step 9: sends the held-back analytics events and holds until the facade has unlocked. Until the analytics
// facade binds its real step here, unlocking succeeds at once.
class UnlockAnalyticsCommand final : public Thornvale::Core::LockableCommand {
protected:
    void Execute() override {
        Lock();
        Unlock();
    }
};

}  // namespace Bowfolk::StartupSteps
