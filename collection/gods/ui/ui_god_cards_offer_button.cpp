/*
 * Subscribes to the button's click while enabled and opens the offer popup through the current UI
 * controller, doing nothing if there is none.
 */
#include "collection/gods/ui/ui_god_cards_offer_button.h"

#include "collection/gods/ui/ui_god_cards_offer.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"

namespace Gameplay::UI {

void UIGodCardsOfferButton::Inject(Engine::Injector& injector) {
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

// A button assigned in the scene wins; otherwise the one on the same object is used.
void UIGodCardsOfferButton::Awake() {
    if (!button_) button_ = gameObject().GetComponent<Engine::Button>();
}

void UIGodCardsOfferButton::OnEnable() {
    if (Engine::Button* button = button_.Get())
        click_ = button->onClick().Subscribe([this] {
            // The god is read at click time, so a SetGod call after enabling still takes effect.
            // "icon_click" becomes the offer's analytics reason.
            if (Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr)
                OpenGodCardsOffer(*ui, godAsset_, "icon_click").Forget();
        });
}

void UIGodCardsOfferButton::OnDisable() {
    click_.Disconnect();
}

void UIGodCardsOfferButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
}

}  // namespace Gameplay::UI
