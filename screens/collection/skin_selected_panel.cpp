/*
 * Keeps one action button in step with the skin picked in the collection and carries out its
 * press. Listen subscribes to the button, the collection and the shop; their events lead to
 * UpdateView, which fetches the picked skin again and redraws the button. OnButtonClick acts on
 * the skin stored by that last redraw: it equips a bought skin or starts a purchase. The
 * subscriptions last from OnEnable to OnDisable.
 */
#include "screens/collection/skin_selected_panel.h"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "collection/contracts/i_skins_service.h"
#include "collection/contracts/i_skins_shop.h"
#include "collection/contracts/skins/skins.h"
#include "economy/contracts/amount.h"
#include "economy/contracts/i_currency_balances.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Bowfolk {

namespace {

// Switches the whole object that carries the image, not just the image component.
void Show(const Engine::Ref<Engine::Image>& image, bool shown) {
    if (Engine::Image* live = image.Get()) live->gameObject().SetActive(shown);
}

}  // namespace

void SkinSelectedPanel::Inject(Engine::Injector& injector) {
    service_ = injector.TryGet<ISkinsService>();
    shop_ = injector.TryGet<ISkinsShop>();
    currencies_ = injector.TryGet<Thornvale::UI::ICurrencyBalances>();
}

void SkinSelectedPanel::UseServices(std::shared_ptr<ISkinsService> service, std::shared_ptr<ISkinsShop> shop,
                                    std::shared_ptr<Thornvale::UI::ICurrencyBalances> currencies) {
    service_ = std::move(service);
    shop_ = std::move(shop);
    currencies_ = std::move(currencies);
    // An enabled panel is still subscribed to the previous services, so it subscribes again and
    // redraws at once. A disabled one leaves both to OnEnable.
    if (isActiveAndEnabled()) {
        Listen();
        UpdateView();
    }
}

void SkinSelectedPanel::OnEnable() {
    Listen();
    UpdateView();
}

void SkinSelectedPanel::OnDisable() {
    listening_.Clear();
}

void SkinSelectedPanel::Listen() {
    // Dropping the old subscriptions first lets Listen run repeatedly without one click or event
    // being handled twice.
    listening_.Clear();
    if (Engine::Button* button = button_.Get())
        listening_.Add(button->onClick().Subscribe([this] { OnButtonClick(); }));
    if (service_) {
        listening_.Add(service_->UpdatedEvent().Subscribe([this] { UpdateView(); }));
        // Picking a skin is a change of the collection too, reported on its own event.
        listening_.Add(service_->SelectedSkinChangedEvent().Subscribe([this] { UpdateView(); }));
    }
    if (shop_) listening_.Add(shop_->UpdatedEvent().Subscribe([this] { UpdateView(); }));
}

void SkinSelectedPanel::UpdateView() {
    // A plain pointer that the panel does not own. It is fetched again on each redraw, and a null
    // one hides the button and makes a press do nothing.
    skin_ = service_ ? service_->SelectedSkin() : nullptr;
    Engine::Button* button = button_.Get();
    if (!skin_) {
        if (button) button->gameObject().SetActive(false);
        return;
    }
    // The service needs no check here: a non-null skin can only have come from it.
    if (button) button->gameObject().SetActive(skin_->Unlocked() && !service_->IsSkinActive(skin_));
    Engine::Text* text = buttonText_.Get();
    if (skin_->Bought()) {
        if (text) text->SetText("Select");
        return;
    }
    // This picks the button's sprite and the currency icon but does not disable the button, so a
    // press on an unaffordable skin still reaches TryBuy.
    const bool canBuy = shop_ && shop_->CanBuy(*skin_);
    if (button)
        if (auto* image = button->gameObject().GetComponent<Engine::Image>())
            image->SetSpriteName(canBuy ? buttonActiveSprite_ : buttonInactiveSprite_);
    switch (skin_->PriceType()) {
        case Skins::SkinPriceType::Currency: {
            // Both icons get the same logo, since only one of them is shown: which one depends on
            // canBuy.
            const std::string logo = currencies_ ? currencies_->LogoOf(skin_->Currency()) : std::string();
            for (const Engine::Ref<Engine::Image>* icon :
                 {&availableCurrencyIcon_, &notAvailableCurrencyIcon_})
                if (Engine::Image* live = icon->Get()) live->SetSpriteName(logo);
            if (text) text->SetText(Thornvale::Wallet::Amount(skin_->Price()).ToStringFormattedUp());
            Show(adIcon_, false);
            Show(availableCurrencyIcon_, canBuy);
            Show(notAvailableCurrencyIcon_, !canBuy);
            break;
        }
        case Skins::SkinPriceType::Ads:
            Show(adIcon_, true);
            Show(availableCurrencyIcon_, false);
            Show(notAvailableCurrencyIcon_, false);
            // For this price type the price is the number of ads to watch. A price of 3 with one
            // watched reads "1/3"; a price of 1 reads "Claim" instead of "0/1".
            if (text)
                text->SetText(skin_->Price() == 1
                                  ? std::string("Claim")
                                  : fmt::format("{}/{}", skin_->AdsWatchCount(), skin_->Price()));
            break;
    }
}

void SkinSelectedPanel::OnButtonClick() {
    if (!skin_ || !service_) return;
    if (skin_->Bought()) {
        service_->ActivateSkin(skin_);
        return;
    }
    if (!shop_) return;
    // Not awaited here: every outcome comes back through the collection's and the shop's events.
    Engine::Task<bool> attempt = shop_->TryBuy(skin_->shared_from_this(), Skins::SkinBuySource::Screen);
    attempt.Forget();
    // Only an attempt still running needs a follow-up redraw at its end.
    if (!attempt.IsCompleted()) UpdateWhenEnded(std::move(attempt)).Forget();
}

// The task is taken by value so that the coroutine's own frame holds it while suspended; a
// reference to the caller's local would dangle.
Engine::Owned<void> SkinSelectedPanel::UpdateWhenEnded(Engine::Task<bool> attempt) {
    try {
        // The result is dropped on purpose: the redraw below is the same for a purchase, a refusal
        // and a caught exception.
        co_await attempt;
    } catch (const std::exception&) {
        // The attempt's own fault, reported where it was started.
    }
    UpdateView();
}

void SkinSelectedPanel::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
    v.Field("buttonText", buttonText_);
    v.Field("availableCurrencyIcon", availableCurrencyIcon_);
    v.Field("notAvailableCurrencyIcon", notAvailableCurrencyIcon_);
    v.Field("adIcon", adIcon_);
    v.Field("buttonActiveSprite", buttonActiveSprite_);
    v.Field("buttonInactiveSprite", buttonInactiveSprite_);
}

}  // namespace Bowfolk
