#pragma once
#include <memory>

#include "engine/di/fwd.h"
#include "framework/commands/lockable_command.h"

namespace Bowfolk {

// The last start-up step: marks the end of technical initialisation.
class TechnicalInitializationFinishCommand final : public Thornvale::Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector);

protected:
    void Execute() override;

private:
    std::shared_ptr<Engine::SignalBus> signalBus_;
};

}  // namespace Bowfolk
