#pragma once
#include <memory>

#include "engine/di/fwd.h"
#include "engine/routines/task.h"
#include "framework/boot/i_internet_connection_checker.h"
#include "framework/commands/lockable_command.h"
#include "framework/commands/provider.h"

namespace Thornvale::UI {

class UIController;

// A sequence step that holds the sequence behind the blocking no-internet popup while the
// internet cannot be reached; without a screen controller it lets the sequence go on.
class CheckInternetConnectionCommand : public Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector);

protected:
    void Execute() override;

private:
    static Engine::Task<void> Wait(std::shared_ptr<CheckInternetConnectionCommand> self,
                                   UIController* controller);

    std::shared_ptr<Core::IProvider<UIController>> Controller;
    std::shared_ptr<Bowfolk::IInternetConnectionChecker> InternetConnection;
};

}  // namespace Thornvale::UI
