/*
 * Wires the yes and no buttons to quitting and closing when the dialog awakes, and picks the
 * animations it opens and closes with. A button that is not set is skipped.
 */
#include "framework/ui/ui_exit_screen.h"

#include "engine/serialization/field_visitor.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "framework/ui/ui_screen_animation.h"

namespace Thornvale::UI {

void UIExitScreen::Awake() {
    if (Engine::Button* yes = yesButton_.Get())
        connections_.Add(yes->onClick().Subscribe([this] { QuitApplication(); }));
    if (Engine::Button* no = noButton_.Get())
        connections_.Add(no->onClick().Subscribe([this] { CloseDialog(); }));
}

void UIExitScreen::QuitApplication() {
    world().time().Quit();
}

// A UIScreenAnimation on the same object takes the place of the popup's own animation; without one
// the base class decides. PlayCloseAnimation follows the same rule.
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
