#pragma once
#include <memory>

#include "engine/di/fwd.h"
#include "framework/commands/lockable_command.h"

namespace Bowfolk {
class LevelLoader;

// The start-up step that starts loading the first level's content; it does not hold the
// sequence, which goes on while the content loads.
class StartLevelLoadingCommand final : public Thornvale::Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector);

    std::shared_ptr<LevelLoader> Loader;

protected:
    void Execute() override;
};

}  // namespace Bowfolk
