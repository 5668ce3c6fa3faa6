#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Button;
}
namespace Thornvale::Bowfolk::Meta::FeaturesUnlock {
class IFeaturesUnlockStatus;
}

namespace SlingshotGame {

class SlingshotSceneLoader;

// The main menu's way into the slingshot mode: shown once the "SlingshotGame" feature is open
// (which needs the mode switched on), and its press enters the mode's scene.
class UISlingshotGameButton final : public Engine::Component {
    BOWFOLK_COMPONENT(UISlingshotGameButton)

public:
    void Inject(Engine::Injector& injector) override;
    // Shows or hides the button from the feature's state now.
    void Refresh();
    void Enter();

    void Visit(Engine::FieldVisitor& v) override;

protected:
    // Listens from its creation, not while enabled: it hides its own object.
    void Awake() override;

private:
    std::shared_ptr<Thornvale::Bowfolk::Meta::FeaturesUnlock::IFeaturesUnlockStatus> features_;
    std::shared_ptr<SlingshotSceneLoader> sceneLoader_;
    Engine::Ref<Engine::Button> button_;
    Engine::Connection clicked_;
    Engine::Connection updated_;
};

}  // namespace SlingshotGame
