/*
 * Runs a two-button choice: one records that the player goes on with advertisements and closes,
 * the other opens an offer screen, waits for it and then closes this popup. The clicks are
 * connected while the popup is enabled. Both handlers ignore a click once the popup is closing or
 * the offer is open, so a single choice takes effect.
 */
#include "meta/flow/ui/ui_no_ads_choice_popup.h"

#include <string>

#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/owned.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"

namespace Thornvale::Bowfolk::Flow {

void UINoAdsChoicePopup::Inject(Engine::Injector& injector) {
    controllers_ = injector.TryGet<Core::IProvider<::Thornvale::UI::UIController>>();
}

void UINoAdsChoicePopup::OnEnable() {
    UIPopupScreen::OnEnable();
    // Starts from an empty list, so enabling twice in a row leaves two connections and not four.
    listening_.clear();
    if (Engine::Button* button = playWithAdsButton_.Get())
        listening_.push_back(button->onClick().Subscribe([this] { PlayWithAds(); }));
    if (Engine::Button* button = noAdsButton_.Get())
        listening_.push_back(button->onClick().Subscribe([this] { ShowNoAdsOffer(); }));
}

void UINoAdsChoicePopup::OnDisable() {
    listening_.clear();
    UIPopupScreen::OnDisable();
}

void UINoAdsChoicePopup::PlayWithAds() {
    if (IsClosing() || offerOpen_) return;
    // Set before Close, so code that reacts to the closing already reads the choice.
    PlayWithAdsSelected = true;
    Close(false);
}

void UINoAdsChoicePopup::ShowNoAdsOffer() {
    if (IsClosing() || offerOpen_) return;
    ShowOfferThenClose().Forget();
}

Engine::Owned<void> UINoAdsChoicePopup::ShowOfferThenClose() {
    ::Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr;
    // Closes with PlayWithAdsSelected still false, as do the other ways out of this coroutine.
    if (!ui) {
        Engine::Log::Warning("[UINoAdsChoicePopup] No screen controller to open the no-ads offer");
        Close(false);
        co_return;
    }
    // Raised before the first wait; otherwise a second click during loading would open another
    // offer.
    offerOpen_ = true;
    Engine::Task<::Thornvale::UI::UIScreen*> making = ui->AddScreenAsync<::Thornvale::UI::UIScreen>(std::string(kNoAdsOfferKey));
    ::Thornvale::UI::UIScreen* offer = co_await making;
    if (offer) {
        // Asked for again, since the controller may have changed while the offer loaded.
        if ((ui = controllers_->instance())) ui->ShowScreen(offer);
        Engine::Task<void> closing = offer->WaitUntilClosed();
        co_await closing;
    } else {
        Engine::Log::Warning("[UINoAdsChoicePopup] The no-ads offer could not be opened");
    }
    offerOpen_ = false;
    // The popup may have begun to close by another way during the wait.
    if (!IsClosing()) Close(false);
}

void UINoAdsChoicePopup::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("playWithAdsButton", playWithAdsButton_);
    v.Field("noAdsButton", noAdsButton_);
}

}  // namespace Thornvale::Bowfolk::Flow
