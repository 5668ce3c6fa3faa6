/*
 * Holds a command sequence at this step while the internet is unreachable. Execute returns without
 * locking when there is nothing to check or show; otherwise it locks the command and starts Wait
 * without awaiting it. Wait shows the popup and unlocks the command afterwards.
 */
#include "framework/ui/check_internet_connection_command.h"

#include <exception>

#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "framework/ui/failure_text.h"
#include "framework/ui/ui_controller.h"

namespace Thornvale::UI {

void CheckInternetConnectionCommand::Inject(Engine::Injector& injector) {
    Controller = injector.TryGet<Core::IProvider<UIController>>();
    InternetConnection = injector.TryGet<Bowfolk::IInternetConnectionChecker>();
}

void CheckInternetConnectionCommand::Execute() {
    // The provider is asked at each run, not at injection, so a controller created in between is
    // found.
    UIController* controller = Controller ? Controller->instance() : nullptr;
    if (!InternetConnection || InternetConnection->available() || !controller) return;
    // Locked before Wait starts, because Wait may reach its Unlock before the call returns.
    Lock();
    // The shared pointer becomes a parameter of the coroutine, which keeps the command alive until
    // the popup is done.
    Wait(std::static_pointer_cast<CheckInternetConnectionCommand>(shared_from_this()), controller).Forget();
}

Engine::Task<void> CheckInternetConnectionCommand::Wait(std::shared_ptr<CheckInternetConnectionCommand> self,
                                                        UIController* controller) {
    std::exception_ptr failure;
    try {
        co_await controller->CheckInternetConnectionWithBlockerPopUp();
    } catch (const Engine::OperationCanceled&) {
        // The controller went away: there is nobody left to wait for.
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        Engine::Log::Error("[CheckInternetConnectionCommand] The no-internet popup could not be shown: {}",
                           FailureText(failure));
    // Reached after a normal end, a cancellation and a failure alike; otherwise the sequence would
    // stay held.
    self->Unlock();
}

}  // namespace Thornvale::UI
