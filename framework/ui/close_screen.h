#pragma once
#include <memory>

#include "engine/di/injector.h"
#include "framework/commands/lockable_command.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"

namespace Thornvale::UI {

// A sequence step that starts closing the oldest open screen of class T and lets the sequence
// go on at once; nothing happens when none is open.
template <typename T>
class CloseScreen : public Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector) { Controller = injector.TryGet<Core::IProvider<UIController>>(); }

protected:
    void Execute() override {
        if (UIController* controller = Controller ? Controller->instance() : nullptr)
            (void)controller->template TryCloseScreenByType<T>();
    }

private:
    std::shared_ptr<Core::IProvider<UIController>> Controller;
};

}  // namespace Thornvale::UI
