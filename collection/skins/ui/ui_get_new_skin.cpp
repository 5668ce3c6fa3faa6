/*
 * Runs the popup that offers one skin, from the first drawing to the end of a purchase. Setup
 * stores the skin and Refresh draws either the select button or the buy button with its price,
 * depending on ownership. Both buttons lead to OnBuyPressed, which equips an owned skin and
 * closes, or starts the Buy coroutine. Buy holds isBuying_ for the length of the attempt, which
 * blocks further presses, and then closes the popup if the skin is owned or redraws it if not.
 */
#include "collection/skins/ui/ui_get_new_skin.h"

#include <exception>
#include <utility>

#include "collection/contracts/i_skins_service.h"
#include "collection/contracts/i_skins_shop.h"
#include "collection/skins/ui/skin_price_look.h"
#include "economy/contracts/i_currency_balances.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_screen_animation.h"

namespace Bowfolk {

namespace {

// Switches the whole game object that carries the component. A reference to a game object itself
// picks the plain overload below.
template <typename T>
void SetShown(const Engine::Ref<T>& component, bool shown) {
    if (T* live = component.Get()) live->gameObject().SetActive(shown);
}
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* live = object.Get()) live->SetActive(shown);
}

}  // namespace

void UIGetNewSkin::Inject(Engine::Injector& injector) {
    skins_ = injector.TryGet<ISkinsService>();
    shop_ = injector.TryGet<ISkinsShop>();
    balances_ = injector.TryGet<Thornvale::UI::ICurrencyBalances>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

// Replaces only these two; the balances and the controller provider stay as Inject left them.
void UIGetNewSkin::UseServices(std::shared_ptr<ISkinsService> skins, std::shared_ptr<ISkinsShop> shop) {
    skins_ = std::move(skins);
    shop_ = std::move(shop);
}

void UIGetNewSkin::OnEnable() {
    // Emptied first, so enabling twice in a row cannot leave one press handled twice.
    buttons_.Clear();
    if (Engine::Button* buy = buyButton_.Get())
        buttons_.Add(buy->onClick().Subscribe([this] { OnBuyPressed(); }));
    // The select button shares the buy handler, which decides by ownership at the moment of the
    // press.
    if (Engine::Button* select = selectButton_.Get())
        buttons_.Add(select->onClick().Subscribe([this] { OnBuyPressed(); }));
    for (const Engine::Ref<Engine::Button>* dismiss : {&closeButton_, &noThanksButton_})
        if (Engine::Button* button = dismiss->Get())
            buttons_.Add(button->onClick().Subscribe([this] { Close(false); }));
}

void UIGetNewSkin::OnDisable() {
    buttons_.Clear();
    UIPopupScreen::OnDisable();
}

Engine::Sequence UIGetNewSkin::PlayShowAnimation() {
    // An animation component set on the popup replaces the base class's animation; without one the
    // base plays its own.
    if (Thornvale::UI::UIScreenAnimation* animation = animation_.Get()) return animation->OnShow();
    return UIPopupScreen::PlayShowAnimation();
}

Engine::Sequence UIGetNewSkin::PlayCloseAnimation() {
    if (Thornvale::UI::UIScreenAnimation* animation = animation_.Get()) return animation->OnHide();
    return UIPopupScreen::PlayCloseAnimation();
}

void UIGetNewSkin::Setup(std::shared_ptr<Skins::ISkin> skin) {
    skin_ = std::move(skin);
    // The empty skin is already stored here, so later presses on the button are ignored too.
    if (!skin_) {
        Engine::Log::Error("[UIGetNewSkin] Set up without a skin; the popup offers nothing");
        return;
    }
    if (skins_) skins_->MarkNewSkinPopupShown(skin_.get());
    Refresh();
}

void UIGetNewSkin::Refresh() {
    if (!skin_) return;
    if (Engine::Image* icon = icon_.Get())
        icon->SetSpriteName(skin_->PopUpIcon().empty() ? skin_->Icon() : skin_->PopUpIcon());
    if (Engine::Text* name = displayName_.Get()) name->SetText(skin_->DisplayName());
    const bool owned = skin_->Bought();
    SetShown(selectButton_, owned);
    SetShown(buyButton_, !owned);
    // An owned skin has no price to draw, so the price widgets are left untouched.
    if (owned) return;
    const SkinPriceLook look = SkinPriceLook::Of(*skin_, balances_.get());
    if (Engine::Text* label = buyLabel_.Get()) label->SetText(look.text);
    if (Engine::Image* currency = priceIcon_.Get()) {
        currency->SetSpriteName(look.currencyIcon);
        currency->gameObject().SetActive(!look.ads && !look.currencyIcon.empty());
    }
    SetShown(adsIcon_, look.ads);
    if (Engine::Button* buy = buyButton_.Get())
        buy->SetInteractable(!isBuying_ && shop_ && shop_->CanBuy(*skin_));
}

void UIGetNewSkin::OnBuyPressed() {
    // The closing check keeps a press during the close animation from buying or equipping.
    if (isBuying_ || !skin_ || IsClosing()) return;
    if (skin_->Bought()) {
        if (skins_) skins_->ActivateSkin(skin_.get());
        Close(false);
        return;
    }
    if (!shop_) {
        Engine::Log::Error("[UIGetNewSkin] No skins shop; skin '{}' cannot be bought here", skin_->ID());
        return;
    }
    Buy(skin_).Forget();
}

// The skin is taken by value, so the coroutine keeps it alive even if the popup is destroyed or
// set up with another skin meanwhile.
Engine::Task<void> UIGetNewSkin::Buy(std::shared_ptr<Skins::ISkin> skin) {
    // A second press while an ad or the Davizer popup is up must not start another attempt.
    isBuying_ = true;
    // Redrawn with the flag set, which greys the buy button before the attempt starts.
    Refresh();
    const Engine::Ref<UIGetNewSkin> self(this);
    // A local share of the shop, since the member goes away with the popup while the attempt may
    // still be running.
    const std::shared_ptr<ISkinsShop> shop = shop_;
    try {
        co_await shop->TryBuy(skin, Skins::SkinBuySource::Offer);
    } catch (const std::exception& error) {
        Engine::Log::Error("[UIGetNewSkin] Buying skin '{}' failed: {}", skin->ID(), error.what());
    }
    // The popup may have gone with its scene while the attempt ran.
    if (!self) co_return;
    // Reached after a caught failure as well, so the player can try again. It has to come before
    // the Refresh below, which keeps the button greyed while the flag is set.
    isBuying_ = false;
    // The header under the popup shows the balance the purchase may have changed.
    if (Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr)
        ui->UpdateNodes();
    // The skin's own state decides, not the attempt's result.
    if (skin->Bought()) {
        Close(false);
        co_return;
    }
    Refresh();
}

void UIGetNewSkin::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("icon", icon_);
    v.Field("displayName", displayName_);
    v.Field("buyButton", buyButton_);
    v.Field("buyLabel", buyLabel_);
    v.Field("priceIcon", priceIcon_);
    v.Field("adsIcon", adsIcon_);
    v.Field("selectButton", selectButton_);
    v.Field("closeButton", closeButton_);
    v.Field("noThanksButton", noThanksButton_);
    v.Field("animation", animation_);
}

}  // namespace Bowfolk
