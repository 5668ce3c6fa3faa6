#pragma once
#include "framework/commands/lockable_command.h"

namespace Bowfolk::StartupSteps {

// Step 1: holds analytics events back until step 9. Until the analytics facade binds its real step in this
// place, there is nothing to lock and the step never holds.
class LockAnalyticsCommand final : public Thornvale::Core::LockableCommand {
protected:
    void Execute() override {}
};

}  // namespace Bowfolk::StartupSteps
