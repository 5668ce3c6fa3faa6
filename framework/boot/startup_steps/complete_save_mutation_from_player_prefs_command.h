#pragma once
#include "framework/commands/lockable_command.h"

namespace Bowfolk::StartupSteps {

// Step 14: completes the one-time move of legacy key-value progress. Until the migration binds its real step
// here, there is nothing to move.
class CompleteSaveMutationFromPlayerPrefsCommand final : public Thornvale::Core::LockableCommand {
protected:
    void Execute() override {}
};

}  // namespace Bowfolk::StartupSteps
