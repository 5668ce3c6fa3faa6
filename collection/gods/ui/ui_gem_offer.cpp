/*
 * Runs the gem offer popup from opening to closing. OpenGemOfferScreen waits until the screen is
 * added, calls Setup to fill in the packs and only then has the controller show it. The close
 * button ends it, and OnScreenClosed then updates the gods screen if that is the active one.
 */
#include "collection/gods/ui/ui_gem_offer.h"

#include "collection/gods/ui/ui_gems_offer.h"
#include "collection/gods/ui/ui_gods_screen.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_screen_animation.h"

namespace Gameplay::UI {

void UIGemOffer::Inject(Engine::Injector& injector) {
    // The provider is kept, not the controller, so the controller is fetched at the moment of
    // closing.
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

void UIGemOffer::Awake() {
    if (Engine::Button* close = closeButton_.Get())
        close_ = close->onClick().Subscribe([this] { Close(false); });
}

void UIGemOffer::Setup() {
    if (::UI::ScreensElements::UIGemsOffer* packs = gemsOffer_.Get()) packs->Show("gem_offer");
}

Engine::Sequence UIGemOffer::PlayShowAnimation() {
    if (auto* animation = gameObject().GetComponent<Thornvale::UI::UIScreenAnimation>())
        return animation->OnShow();
    return UIPopupScreen::PlayShowAnimation();
}

Engine::Sequence UIGemOffer::PlayCloseAnimation() {
    if (auto* animation = gameObject().GetComponent<Thornvale::UI::UIScreenAnimation>())
        return animation->OnHide();
    return UIPopupScreen::PlayCloseAnimation();
}

void UIGemOffer::OnScreenClosed() {
    Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr;
    UIGodsScreen* gods = nullptr;
    // The pointer's type picks which screen is looked for; with no active gods screen nothing is
    // updated.
    if (ui && ui->TryGetActiveScreen(gods)) gods->UpdateScreen(false);
}

void UIGemOffer::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("closeButton", closeButton_);
    v.Field("gemsOffer", gemsOffer_);
}

// The controller is used again after the wait, so it must outlive the task. A null screen ends the
// task with nothing shown.
Engine::Task<void> OpenGemOfferScreen(Thornvale::UI::UIController& ui) {
    UIGemOffer* offer = co_await ui.AddScreenAsync<UIGemOffer>();
    if (!offer) co_return;
    offer->Setup();
    ui.ShowScreen(offer);
}

}  // namespace Gameplay::UI
