#pragma once
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/ui_popup_screen.h"

namespace Thornvale::UI {

// What the two connection notices share: a dimmed background, a panel that pops in and a close
// button that follows it, and the button's click bound to Hide.
class ConnectionPopup : public UIPopupScreen {
public:
    // The close button.
    virtual void Hide() = 0;

    void Visit(Engine::FieldVisitor& v) override;

protected:
    // How the panel shrinks away on close.
    ConnectionPopup(float panelCloseDuration, float panelCloseOvershoot)
        : panelCloseDuration_(panelCloseDuration), panelCloseOvershoot_(panelCloseOvershoot) {}

    void Awake() override;
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    Engine::Sequence PlayCloseAnimation() override;

    Engine::Image* background() const { return background_.Get(); }
    Engine::Color backgroundColor_;

private:
    Engine::Ref<Engine::Image> background_;
    Engine::Ref<Engine::RectTransform> panel_;
    Engine::Ref<Engine::RectTransform> button_;
    Engine::Sequence seq_;
    float panelCloseDuration_;
    float panelCloseOvershoot_;
};

}  // namespace Thornvale::UI
