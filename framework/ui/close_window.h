#pragma once
#include <memory>

#include "engine/di/injector.h"
#include "framework/commands/lockable_command.h"
#include "framework/ui/i_ui_factory.h"

namespace Thornvale::UI::Flow::Commands {

// A step of a command sequence that closes every open window of type T; it never holds the
// sequence.
template <typename T>
class CloseWindow final : public Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector) { UIFactory = injector.Get<IUIFactory>(); }

    std::shared_ptr<IUIFactory> UIFactory;

protected:
    void Execute() override { UIFactory->template CloseWindow<T>(); }
};

}  // namespace Thornvale::UI::Flow::Commands
