#pragma once
#include "framework/commands/lockable_command.h"

namespace Bowfolk::StartupSteps {

// Step 11: applies the save read at step 4 to the save components. Until the saves layer binds its real step
// here, there are no components to apply it to.
class WaitAndApplySaveCommand final : public Thornvale::Core::LockableCommand {
protected:
    void Execute() override {}
};

}  // namespace Bowfolk::StartupSteps
