#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"

namespace Thornvale::UI {

// The main menu's play button: a click plays the menu (UIMenuScreen::Play) it sits in.
class PlayButton final : public Engine::Component {
    BOWFOLK_COMPONENT(PlayButton)

public:
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void OnClick();

    Engine::Ref<Engine::Button> button_;
};

}  // namespace Thornvale::UI
