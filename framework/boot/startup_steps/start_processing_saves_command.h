#pragma once
#include "framework/commands/lockable_command.h"

namespace Bowfolk::StartupSteps {

// Step 4: reads the save file and holds until it is parsed. Until the saves layer binds its real step here,
// there is no save to read, so the hold ends at once.
class StartProcessingSavesCommand final : public Thornvale::Core::LockableCommand {
protected:
    void Execute() override {
        Lock();
        Unlock();
    }
};

}  // namespace Bowfolk::StartupSteps
