#pragma once
#include <memory>

#include "engine/di/fwd.h"
#include "framework/commands/lockable_command.h"

namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}

namespace Bowfolk::LevelFlow {

// The level-start flow's last step: starts the level's shooting tutorial on the battle screen.
// It never holds the flow.
class ShowShootTutorialsCommand final : public Thornvale::Core::LockableCommand {
public:
    // Takes IProvider<UIController>.
    void Inject(Engine::Injector& injector);

protected:
    void Execute() override;

private:
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
};

}  // namespace Bowfolk::LevelFlow
