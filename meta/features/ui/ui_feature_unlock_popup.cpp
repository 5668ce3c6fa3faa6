/*
 * Shows an unlocked feature's icon and name, then closes itself after closeDelay_ seconds.
 * OnScreenShown starts the timer coroutine and OnStartClose stops it, so a popup closed earlier
 * leaves no timer running. A UIScreenAnimation on the same object supplies the show and close
 * animations; without one UIPopupScreen's are used.
 */
#include "meta/features/ui/ui_feature_unlock_popup.h"

#include "engine/core/game_object.h"
#include "engine/routines/routine.h"
#include "engine/routines/routine_waits.h"
#include "engine/serialization/field_visitor.h"
#include "framework/ui/ui_screen_animation.h"

namespace Bowfolk {

std::string UIFeatureUnlockPopup::UnlockedText(const std::string& featureName) {
    return "<color=yellow>" + featureName + "</color> unlocked!";
}

void UIFeatureUnlockPopup::Setup(const std::string& icon, const std::string& featureName) {
    if (Engine::Image* image = icon_.Get()) {
        image->SetSpriteName(icon);
        // With no icon name the image is hidden, and a later Setup with a name brings it back.
        image->gameObject().SetActive(!icon.empty());
    }
    if (Engine::Text* text = title_.Get()) text->SetText(UnlockedText(featureName));
}

Engine::Sequence UIFeatureUnlockPopup::PlayShowAnimation() {
    auto* animation = gameObject().GetComponent<Thornvale::UI::UIScreenAnimation>();
    // A popup already closing does not start this component's show animation.
    if (animation && !IsClosing()) return animation->OnShow();
    return UIPopupScreen::PlayShowAnimation();
}

Engine::Sequence UIFeatureUnlockPopup::PlayCloseAnimation() {
    if (auto* animation = gameObject().GetComponent<Thornvale::UI::UIScreenAnimation>())
        return animation->OnHide();
    return UIPopupScreen::PlayCloseAnimation();
}

void UIFeatureUnlockPopup::OnScreenShown() {
    // Stopping the earlier timer first means a second showing restarts the pause instead of
    // running two timers.
    Engine::StopCoroutine(autoClose_);
    autoClose_ = Engine::StartCoroutine(*this, CloseAfterPause());
}

void UIFeatureUnlockPopup::OnStartClose() {
    Engine::StopCoroutine(autoClose_);
}

Engine::Routine UIFeatureUnlockPopup::CloseAfterPause() {
    co_await Engine::WaitForSeconds{closeDelay_};
    Close(false);
}

void UIFeatureUnlockPopup::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("icon", icon_);
    v.Field("title", title_);
    v.Field("closeDelay", closeDelay_);
}

}  // namespace Bowfolk
