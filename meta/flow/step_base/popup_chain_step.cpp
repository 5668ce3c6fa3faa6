/*
 * Ties a command's lock to the life of an asynchronous popup, and supplies the controller checks
 * used by the ShowScreenAndWait template. HoldUntilDone locks the command and starts a detached
 * coroutine that awaits the popup and then unlocks. The Detail helpers report trouble by throwing;
 * inside ShowScreenAndWait that faults its task, and the fault ends up in the handlers of
 * UnlockAfter.
 */
#include "meta/flow/step_base/popup_chain_step.h"

#include <exception>
#include <stdexcept>

#include "engine/log/log.h"
#include "engine/routines/operation_canceled.h"
#include "framework/ui/ui_menu_screen.h"

namespace Thornvale::Bowfolk::Flow {

namespace {

Engine::Task<void> UnlockAfter(std::shared_ptr<Core::ICommand> keep, Engine::Task<void> showing,
                               std::string step) {
    // Nobody awaits this coroutine, so an exception has to end here; one that got past would skip
    // the unlock and leave the chain held.
    try {
        co_await showing;
    } catch (const Engine::OperationCanceled&) {
        Engine::Log::Warning("{} was canceled; the chain goes on", step);
    } catch (const std::exception& error) {
        Engine::Log::Error("{} failed: {}; the chain goes on", step, error.what());
    } catch (...) {
        Engine::Log::Error("{} failed; the chain goes on", step);
    }
    // The downcast holds because HoldUntilDone, the one caller, takes keep from a LockableCommand.
    static_cast<Core::LockableCommand&>(*keep).Unlock();
}

}  // namespace

// The command must already be owned by a shared_ptr. Locking comes first because a task that ends
// at once could otherwise unlock before the lock was taken.
void HoldUntilDone(Core::LockableCommand& command, Engine::Task<void> showing, std::string step) {
    command.Lock();
    UnlockAfter(command.shared_from_this(), std::move(showing), std::move(step)).Forget();
}

bool MenuIsUp(const std::shared_ptr<Core::IProvider<::Thornvale::UI::UIController>>& controllers) {
    ::Thornvale::UI::UIController* ui = controllers ? controllers->instance() : nullptr;
    return ui && ui->HasActiveScreen<::Thornvale::UI::UIMenuScreen>();
}

namespace Detail {

::Thornvale::UI::UIController& RequireController(
    const std::shared_ptr<Core::IProvider<::Thornvale::UI::UIController>>& controllers) {
    ::Thornvale::UI::UIController* ui = controllers ? controllers->instance() : nullptr;
    if (!ui) throw std::runtime_error("no screen controller in this scene");
    return *ui;
}

void ThrowNotMade(const std::string& what) {
    throw std::runtime_error("the screen '" + what + "' could not be made");
}

void ShowMade(const std::shared_ptr<Core::IProvider<::Thornvale::UI::UIController>>& controllers,
              ::Thornvale::UI::UIScreen& screen) {
    // The controller may have gone with its scene while the screen loaded or was set up; the
    // screen goes with it and would never close.
    ::Thornvale::UI::UIController* ui = controllers ? controllers->instance() : nullptr;
    // Throws instead of returning, because the caller goes on to wait for a close that would not
    // come.
    if (!ui) throw std::runtime_error("the screen controller went away");
    ui->ShowScreen(&screen);
}

}  // namespace Detail

}  // namespace Thornvale::Bowfolk::Flow
