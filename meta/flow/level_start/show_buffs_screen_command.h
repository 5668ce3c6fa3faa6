#pragma once
#include <memory>

#include "engine/di/fwd.h"
#include "engine/routines/task.h"
#include "framework/commands/lockable_command.h"

namespace Engine {
class Prefs;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Bowfolk {
class FeaturesConfig;
}
namespace Bowfolk {
class LevelService;
}

namespace Bowfolk::LevelFlow {

// The level-start flow's second step: from its unlock level on, offers the start buffs before
// the battle (after a restart screen has gone) and holds the flow until the choice is made. Until
// the player was taught it once, the tutorial runs over the buffs.
class ShowBuffsScreenCommand final : public Thornvale::Core::LockableCommand {
public:
    // The battle's restart screen, known by class name: it belongs to the game screens.
    static constexpr const char* kRestartScreen = "UIRestartScreen";

    // Takes IProvider<UIController>, FeaturesConfig, LevelService and the preferences.
    void Inject(Engine::Injector& injector);

protected:
    void Execute() override;

private:
    Engine::Task<void> ShowAsync(std::shared_ptr<Thornvale::Core::ICommand> owner, bool tutorialShown);
    Thornvale::UI::UIController* Controller() const;

    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> featuresConfig_;
    std::shared_ptr<::Bowfolk::LevelService> levelService_;
    std::shared_ptr<Engine::Prefs> prefs_;
};

}  // namespace Bowfolk::LevelFlow
