#pragma once
#include <memory>

#include "framework/commands/lockable_command.h"

namespace Engine {
class Injector;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}

namespace SlingshotGame {

class ISlingshotLevelAreaParent;
class ISlingshotLevelProvider;

// The menu chain's level step: builds the level area of the current level number. Without a
// level area parent the chain ends here, so no level is announced and no menu opens over nothing.
// Replaced by the level command of issue "Slingshot upgrades, tickets, the attempt from first
// touch to result, its rewards, and the mode's flow commands".
class SlingshotCreateLevelCommand final : public Thornvale::Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector);

protected:
    void Execute() override;

private:
    std::shared_ptr<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>> LevelParent_;
    std::shared_ptr<ISlingshotLevelProvider> LevelProvider_;
};

}  // namespace SlingshotGame
