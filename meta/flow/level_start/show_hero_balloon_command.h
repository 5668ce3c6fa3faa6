#pragma once
#include <memory>

#include "engine/di/fwd.h"
#include "framework/commands/lockable_command.h"

namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Bowfolk {
class IHeroManager;
}

namespace Bowfolk::LevelFlow {

// The level-start flow's third step: lets the hero balloon due on this level fly in and holds
// the flow until it has done its work; with none due the flow goes on at once.
class ShowHeroBalloonCommand final : public Thornvale::Core::LockableCommand {
public:
    // Takes the hero manager's provider.
    void Inject(Engine::Injector& injector);

protected:
    void Execute() override;

private:
    std::shared_ptr<Thornvale::Core::IProvider<::Bowfolk::IHeroManager>> heroManagers_;
};

}  // namespace Bowfolk::LevelFlow
