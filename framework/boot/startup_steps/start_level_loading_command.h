#pragma once
#include "framework/commands/lockable_command.h"

namespace Bowfolk::StartupSteps {

// Step 17: starts loading the first level's content. Until level loading binds its real step here, there is
// no level to load.
class StartLevelLoadingCommand final : public Thornvale::Core::LockableCommand {
protected:
    void Execute() override {}
};

}  // namespace Bowfolk::StartupSteps
