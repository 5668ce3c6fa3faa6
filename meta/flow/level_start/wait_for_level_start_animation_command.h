#pragma once
#include <memory>

#include "engine/core/connection.h"
#include "engine/di/fwd.h"
#include "framework/commands/lockable_command.h"

namespace Engine {
class SignalBus;
}
namespace Thornvale::Utils {
class ICoroutineProvider;
}

namespace Bowfolk::LevelFlow {

// The level-start flow's first step: holds the flow while the level's start animation plays. A
// new start of the level meanwhile makes this firing stale; it then ends its flow quietly and the
// new start runs its own.
class WaitForLevelStartAnimationCommand final : public Thornvale::Core::LockableCommand {
public:
    // How long the start animation runs, in seconds of game time.
    static constexpr float kStartAnimationSeconds = 3.15f;

    // Takes ICoroutineProvider and the SignalBus.
    void Inject(Engine::Injector& injector);

    // The level started again before the wait was over.
    void OnLevelRestarted();

protected:
    void Execute() override;

private:
    std::shared_ptr<Thornvale::Utils::ICoroutineProvider> coroutineProvider_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    Engine::Connection restarted_;
};

}  // namespace Bowfolk::LevelFlow
