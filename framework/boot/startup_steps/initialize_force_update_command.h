#pragma once
#include "framework/commands/lockable_command.h"

namespace Bowfolk::StartupSteps {

// Step 13: shows the forced-update window when an update is due. Until the meta layer binds its real step
// here, no update is ever due, so the step does not hold.
class InitializeForceUpdateCommand final : public Thornvale::Core::LockableCommand {
protected:
    void Execute() override {}
};

}  // namespace Bowfolk::StartupSteps
