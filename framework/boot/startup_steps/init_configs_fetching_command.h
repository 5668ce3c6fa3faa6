#pragma once
#include "framework/commands/lockable_command.h"

namespace Bowfolk::StartupSteps {

// Step 3: starts the remote-configuration fetch and goes on at once. Until the configs layer binds its real
// step here, there is no fetch to start.
class InitConfigsFetchingCommand final : public Thornvale::Core::LockableCommand {
protected:
    void Execute() override {}
};

}  // namespace Bowfolk::StartupSteps
