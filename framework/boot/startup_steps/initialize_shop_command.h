#pragma once
#include "framework/commands/lockable_command.h"

namespace Bowfolk::StartupSteps {

// Step 5: loads the shop's items and currencies and prepares the buyers, holding until done. Until the shop
// binds its real step here, there is nothing to prepare.
class InitializeShopCommand final : public Thornvale::Core::LockableCommand {
protected:
    void Execute() override {
        Lock();
        Unlock();
    }
};

}  // namespace Bowfolk::StartupSteps
