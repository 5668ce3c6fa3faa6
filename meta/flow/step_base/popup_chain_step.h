#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/routines/task.h"
#include "framework/commands/lockable_command.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_screen.h"

namespace Thornvale::Bowfolk::Flow {

// Holds `command` locked until `showing` ends and unlocks it however it ends: a fault or a
// cancel is logged under `step` (the step's bracketed tag and what it shows) and the chain goes
// on with its next step. The command
// is kept alive until then.
void HoldUntilDone(Core::LockableCommand& command, Engine::Task<void> showing, std::string step);

// Whether the main menu is up to show an entry popup over. A firing that comes earlier (the
// start-up's, on the loading screen) would have its popup closed by the menu's arrival before
// the player could answer it.
bool MenuIsUp(const std::shared_ptr<Core::IProvider<::Thornvale::UI::UIController>>& controllers);

// Makes the screen T (by its class key, or `key` when given) on top of the open screens, lets
// `setup` prepare it, shows it and completes when it has closed. A screen that cannot be made
// faults the task with a message naming it.
template <typename T>
Engine::Task<void> ShowScreenAndWait(
    std::shared_ptr<Core::IProvider<::Thornvale::UI::UIController>> controllers,
    std::function<void(T&)> setup = {}, std::string key = {});

namespace Detail {
::Thornvale::UI::UIController& RequireController(
    const std::shared_ptr<Core::IProvider<::Thornvale::UI::UIController>>& controllers);
[[noreturn]] void ThrowNotMade(const std::string& what);
void ShowMade(const std::shared_ptr<Core::IProvider<::Thornvale::UI::UIController>>& controllers,
              ::Thornvale::UI::UIScreen& screen);
}  // namespace Detail

template <typename T>
Engine::Task<void> ShowScreenAndWait(
    std::shared_ptr<Core::IProvider<::Thornvale::UI::UIController>> controllers,
    std::function<void(T&)> setup, std::string key) {
    ::Thornvale::UI::UIController& ui = Detail::RequireController(controllers);
    const std::string what = key.empty() ? ::Thornvale::UI::KeyOf<T>() : key;
    Engine::Task<T*> making = ui.AddScreenAsync<T>(what);
    T* screen = co_await making;
    if (!screen) Detail::ThrowNotMade(what);
    Engine::Ref<T> held(screen);
    if (setup) setup(*screen);
    if (!held.Get()) co_return;
    Detail::ShowMade(controllers, *screen);
    Engine::Task<void> closing = screen->WaitUntilClosed();
    co_await closing;
}

}  // namespace Thornvale::Bowfolk::Flow
