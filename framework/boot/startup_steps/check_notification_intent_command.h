#pragma once
#include "framework/commands/lockable_command.h"

namespace Bowfolk::StartupSteps {

// Step 19: handles the local notification that opened the app. Until notifications bind their real step here,
// no notification opened it.
class CheckNotificationIntentCommand final : public Thornvale::Core::LockableCommand {
protected:
    void Execute() override {}
};

}  // namespace Bowfolk::StartupSteps
