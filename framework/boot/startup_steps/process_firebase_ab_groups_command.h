#pragma once
#include "framework/commands/lockable_command.h"

namespace Bowfolk::StartupSteps {

// Step 16: reports the remote test groups. Until the test-groups layer binds its real step here, there are no
// groups.
class ProcessFirebaseAbGroupsCommand final : public Thornvale::Core::LockableCommand {
protected:
    void Execute() override {}
};

}  // namespace Bowfolk::StartupSteps
