#pragma once
#include <exception>
#include <memory>

#include "engine/di/injector.h"
#include "engine/di/type_name.h"
#include "engine/log/log.h"
#include "framework/commands/lockable_command.h"
#include "framework/commands/provider.h"
#include "framework/ui/failure_text.h"
#include "framework/ui/ui_controller.h"

namespace Thornvale::UI {

// A sequence step that opens and shows a screen of class T on top of the open screens, holding
// the sequence until the screen exists. A screen that cannot be opened is logged and the
// sequence goes on without it.
template <typename T>
class CreateScreen : public Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector) { Controller = injector.TryGet<Core::IProvider<UIController>>(); }

protected:
    void Execute() override {
        Lock();
        Open(std::static_pointer_cast<CreateScreen>(shared_from_this())).Forget();
    }

private:
    static Engine::Task<void> Open(std::shared_ptr<CreateScreen> self) {
        UIController* controller = self->Controller ? self->Controller->instance() : nullptr;
        if (!controller) {
            Engine::Log::Error("[CreateScreen] No screen controller to open {} with",
                               Engine::ShortTypeName<T>());
            self->Unlock();
            co_return;
        }
        std::exception_ptr failure;
        try {
            if (T* screen = co_await controller->template AddScreenAsync<T>()) screen->Show();
        } catch (const Engine::OperationCanceled&) {
            // The controller went away first: nothing to show.
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            Engine::Log::Error("[CreateScreen] {} could not be opened: {}", Engine::ShortTypeName<T>(),
                               FailureText(failure));
        self->Unlock();
    }

    std::shared_ptr<Core::IProvider<UIController>> Controller;
};

}  // namespace Thornvale::UI
