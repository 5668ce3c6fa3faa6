#pragma once
#include "framework/commands/lockable_command.h"

namespace Bowfolk::StartupSteps {

// Step 12: lifts the initial save block. Until the saves layer binds its real step here, nothing blocks
// saving.
class TryUnblockSavesCommand final : public Thornvale::Core::LockableCommand {
protected:
    void Execute() override {}
};

}  // namespace Bowfolk::StartupSteps
