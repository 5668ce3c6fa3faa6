#pragma once
#include <memory>

#include "engine/core/connection.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"

namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}

namespace SlingshotGame {

class ISlingshotLevelAreaParent;
class ISlingshotLevelProvider;

// The slingshot scene's least flow: when the scene starts it goes to the mode's menu, and every
// switch to the menu builds the current level, announces it and shows the menu. Replaced by the
// mode's command chains of issue "Slingshot upgrades, tickets, the attempt from first touch to result, its
// rewards, and the mode's flow commands".
class SlingshotGameFlowController final : public Engine::IInitializable, public Engine::IDisposable {
public:
    void Inject(Engine::Injector& injector);

    // Starts listening and goes to the menu.
    void Initialize() override;
    void Dispose() override;

    // The switch to the menu: the level is built for the current level number, then
    // SlingshotLevelCreated fires and the menu opens. Without a level nothing is announced.
    void SwitchToMenu();

private:
    std::shared_ptr<Engine::SignalBus> SignalBus_;
    std::shared_ptr<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>> LevelParent_;
    std::shared_ptr<ISlingshotLevelProvider> LevelProvider_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> Screens_;
    Engine::Connection switchToMenu_;
};

}  // namespace SlingshotGame
