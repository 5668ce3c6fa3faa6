#pragma once
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_popup_screen.h"

namespace Engine {
class Button;
}

namespace Bowfolk {

// Proposes the slingshot mode over the main menu. Its enter button decides whether the mode is
// entered; until the mode's scene exists it only closes the proposal.
class OpenSlingshotGameScreen final : public Thornvale::UI::UIPopupScreen {
    BOWFOLK_COMPONENT(OpenSlingshotGameScreen)

public:
    void Enter();
    void Decline();

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Button> enterButton_;
    Engine::Ref<Engine::Button> closeButton_;
    std::vector<Engine::Connection> listening_;
};

}  // namespace Bowfolk
