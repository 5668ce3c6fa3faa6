#pragma once
#include "framework/commands/lockable_command.h"

namespace Bowfolk::StartupSteps {

// Step 10: loads the settings assets into their registries. Until the settings layer binds its real step
// here, no registry waits for them.
class InitializeSettingsCommand final : public Thornvale::Core::LockableCommand {
protected:
    void Execute() override {}
};

}  // namespace Bowfolk::StartupSteps
