#include "framework/ui/ui_exit_screen.h"

#include "engine/serialization/field_visitor.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "framework/ui/ui_screen_animation.h"

namespace Thornvale::UI {

void UIExitScreen::Awake() {
    Engine::Ref<UIExitScreen> self(this);
    if (Engine::Button* yes = yesButton_.Get())
        yesListener_ = yes->onClick().AddListener([self] {
            if (UIExitScreen* dialog = self.Get()) dialog->QuitApplication();
        });
    if (Engine::Button* no = noButton_.Get())
        noListener_ = no->onClick().AddListener([self] {
            if (UIExitScreen* dialog = self.Get()) dialog->CloseDialog();
        });
}

void UIExitScreen::OnDestroy() {
    if (Engine::Button* yes = yesButton_.Get()) yes->onClick().RemoveListener(yesListener_);
    if (Engine::Button* no = noButton_.Get()) no->onClick().RemoveListener(noListener_);
    yesListener_ = noListener_ = 0;
    UIPopupScreen::OnDestroy();
}

void UIExitScreen::QuitApplication() {
    world().time().Quit();
}

Engine::Sequence UIExitScreen::PlayShowAnimation() {
    if (auto* animation = gameObject().GetComponent<UIScreenAnimation>()) return animation->OnShow();
    return UIPopupScreen::PlayShowAnimation();
}

Engine::Sequence UIExitScreen::PlayCloseAnimation() {
    if (auto* animation = gameObject().GetComponent<UIScreenAnimation>()) return animation->OnHide();
    return UIPopupScreen::PlayCloseAnimation();
}

void UIExitScreen::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("yesButton", yesButton_);
    v.Field("noButton", noButton_);
}

}  // namespace Thornvale::UI
