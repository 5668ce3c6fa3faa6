#pragma once
#include <memory>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_popup_screen.h"

namespace Engine {
class Button;
}

namespace SlingshotGame {
class SlingshotSceneLoader;
}

namespace Bowfolk {

// Proposes the slingshot mode over the main menu: its enter button closes the proposal and
// enters the mode's scene.
class OpenSlingshotGameScreen final : public Thornvale::UI::UIPopupScreen {
    BOWFOLK_COMPONENT(OpenSlingshotGameScreen)

public:
    void Inject(Engine::Injector& injector) override;
    void Enter();
    void Decline();

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<SlingshotGame::SlingshotSceneLoader> sceneLoader_;
    Engine::Ref<Engine::Button> enterButton_;
    Engine::Ref<Engine::Button> closeButton_;
    std::vector<Engine::Connection> listening_;
};

}  // namespace Bowfolk
