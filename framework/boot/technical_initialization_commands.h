#pragma once
#include <memory>

#include "engine/di/fwd.h"
#include "framework/commands/lockable_command.h"

namespace Bowfolk {

// The start-up step that marks the beginning of technical initialisation.
class TechnicalInitializationCommands final : public Thornvale::Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector);

protected:
    void Execute() override;

private:
    std::shared_ptr<Engine::SignalBus> signalBus_;
};

}  // namespace Bowfolk
