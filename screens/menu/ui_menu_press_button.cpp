/*
 * Passes a click on a menu button to one press handler of the UIMenuScreen above it. Awake settles
 * which button to listen to, OnEnable and OnDisable make and cut the click subscription, and Press
 * finds the menu and picks the handler by action_.
 */
#include "screens/menu/ui_menu_press_button.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "screens/menu/ui_menu_screen.h"

namespace Bowfolk {

void UIMenuPressButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
    v.Field("action", action_);
}

void UIMenuPressButton::Awake() {
    // The object's own button is used only if the template named none.
    if (!button_) button_ = gameObject().GetComponent<Engine::Button>();
}

void UIMenuPressButton::OnEnable() {
    if (Engine::Button* button = button_.Get()) click_ = button->onClick().Subscribe([this] { Press(); });
}

void UIMenuPressButton::OnDisable() {
    click_.Disconnect();
}

void UIMenuPressButton::Press() {
    // Looked up at each press and not stored, so the result follows the button's current parent.
    UIMenuScreen* menu = gameObject().GetComponentInParent<UIMenuScreen>();
    if (!menu) {
        Engine::Log::Error("[UIMenuPressButton] '{}' is not under the main menu; the press does nothing",
                           gameObject().name());
        return;
    }
    // There is no default case: a value outside the enum calls no handler.
    switch (action_) {
        case Action::Shop:
            menu->ShopPressed();
            break;
        case Action::Settings:
            menu->SettingsPressed();
            break;
        case Action::NoAds:
            menu->NoAdsPressed();
            break;
        case Action::StarterPack:
            menu->StarterPackPressed();
            break;
        case Action::TrollOffer:
            menu->TrollOfferPressed();
            break;
        case Action::MerlinOffer:
            menu->MerlinOfferPressed();
            break;
        case Action::OdysseusOffer:
            menu->OdysseusOfferPressed();
            break;
    }
}

}  // namespace Bowfolk
