#pragma once
#include "framework/commands/lockable_command.h"

namespace Bowfolk::StartupSteps {

// Step 7: collects the fetch and applies the configs. Until the configs layer binds its real step here, there
// is nothing fetched to apply.
class ApplyFetchedConfigsCommand final : public Thornvale::Core::LockableCommand {
protected:
    void Execute() override {}
};

}  // namespace Bowfolk::StartupSteps
