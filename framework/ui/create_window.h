#pragma once
#include <memory>

#include "engine/di/injector.h"
#include "framework/commands/lockable_command.h"
#include "framework/ui/i_ui_factory.h"

namespace Thornvale::UI::Flow::Commands {

// A step of a command sequence that opens a window of type T on the local root, unless one is
// open already; it never holds the sequence.
template <typename T>
class CreateWindow final : public Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector) { UIFactory = injector.Get<IUIFactory>(); }

    std::shared_ptr<IUIFactory> UIFactory;

protected:
    void Execute() override {
        T* open = nullptr;
        if (!UIFactory->TryGetOpenedWindow(open))
            UIFactory->template CreateWindow<T>(UIRootType::Local, false);
    }
};

}  // namespace Thornvale::UI::Flow::Commands
