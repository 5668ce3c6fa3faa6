#pragma once
#include <memory>

#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "framework/commands/lockable_command.h"

namespace Thornvale::Core {

// A command that fires a new, default-made TSignal on the container's signal bus and goes on.
template <typename TSignal>
class SignalWrapper final : public LockableCommand {
public:
    void Inject(Engine::Injector& injector) { signalBus_ = injector.Get<Engine::SignalBus>(); }

protected:
    void Execute() override { signalBus_->Fire<TSignal>(); }

private:
    std::shared_ptr<Engine::SignalBus> signalBus_;
};

}  // namespace Thornvale::Core
