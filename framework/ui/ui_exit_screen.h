#pragma once
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "framework/ui/ui_popup_screen.h"

namespace Thornvale::UI {

// The exit dialog of the main menu: yes quits the application, no closes the dialog. As a
// popup it also closes on the back button. It plays the screen animation its object carries.
class UIExitScreen : public UIPopupScreen {
    BOWFOLK_COMPONENT(UIExitScreen)

public:
    void QuitApplication();
    void CloseDialog() { Close(false); }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    Engine::Sequence PlayShowAnimation() override;
    Engine::Sequence PlayCloseAnimation() override;

private:
    Engine::Ref<Engine::Button> yesButton_;
    Engine::Ref<Engine::Button> noButton_;
};

}  // namespace Thornvale::UI
