/*
 * Turns a click on the menu button into a gold offer popup sized by the balance settings. Enabling
 * the component subscribes the click, which runs through Open into the OpenOffer coroutine; that
 * adds the popup screen, sets it up with the lowest price, then shows or closes it.
 */
#include "screens/offers/ui_gold_offers_button.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "persistence/game_configs/balance_config.h"
#include "screens/offers/ui_gold_offer.h"

namespace UI::Screens::IdleMenu::Buttons {

namespace {
constexpr float kBlockTime = 0.5f;
}

void UIGoldOffersButton::Inject(Engine::Injector& injector) {
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    balance_ = injector.TryGet<Thornvale::Bowfolk::BalanceConfig>();
}

int32_t UIGoldOffersButton::GetMinUpgradePrice() const {
    if (!balance_) return 0;
    // Prices of 300, 120 and 450 give 120.
    return std::min({balance_->ArmyPrice(), balance_->CastlePrice(), balance_->GearPrice()});
}

void UIGoldOffersButton::OnEnable() {
    Engine::Button* button = button_.Get();
    if (!button) button = gameObject().GetComponent<Engine::Button>();
    if (button) click_ = button->onClick().Subscribe([this] { Open(); });
}

void UIGoldOffersButton::OnDisable() {
    click_.Disconnect();
}

void UIGoldOffersButton::Open() {
    if (opening_) return;
    OpenOffer().Forget();
}

Engine::Owned<void> UIGoldOffersButton::OpenOffer() {
    Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr;
    if (!ui) co_return;
    // Set only once a controller is found, so the early return above cannot leave the button
    // ignoring clicks.
    opening_ = true;
    ui->BlockScreen(kBlockTime);
    const int32_t price = GetMinUpgradePrice();
    ::UI::UIGoldOffer* offer = co_await ui->AddScreenAsync<::UI::UIGoldOffer>();
    // Cleared before the null check, so a popup that could not be added leaves the button usable.
    opening_ = false;
    if (!offer) co_return;
    // Setup has to succeed before Show; on failure the added screen is closed unseen.
    if (!offer->Setup(price)) {
        offer->Close(true);
        co_return;
    }
    offer->Show();
}

void UIGoldOffersButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
}

}  // namespace UI::Screens::IdleMenu::Buttons
