#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Button;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}

namespace SlingshotGame {

class SlingshotAttemptStarter;

// Play on the mode's menu: prepares an attempt, closes the menu and opens the game screen.
// Replaced by the menu's play of issue "Slingshot upgrades, tickets, the attempt from first touch
// to result, its rewards, and the mode's flow commands".
class SlingshotPlayButton final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotPlayButton)

public:
    void Inject(Engine::Injector& injector) override;
    void Play();

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    std::shared_ptr<SlingshotAttemptStarter> Starter_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> Controller_;
    Engine::Ref<Engine::Button> button_;
    Engine::Connection clicked_;
};

}  // namespace SlingshotGame
