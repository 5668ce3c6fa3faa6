/*
 * Shows the skin picked in the skins service and lets one button equip it or start buying it. The
 * panel stores no skin of its own: Refresh and OnButtonPressed each ask the service for the picked
 * one, so a press acts on the current pick. Setup hands in the services and draws; before it the
 * content is hidden by Refresh and a press does nothing.
 */
#include "collection/skins/ui/skin_selected_panel.h"

#include <exception>
#include <utility>

#include "collection/contracts/i_skins_service.h"
#include "collection/contracts/i_skins_shop.h"
#include "collection/skins/ui/skin_price_look.h"
#include "economy/contracts/i_currency_balances.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

namespace {

void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* live = object.Get()) live->SetActive(shown);
}

}  // namespace

void SkinSelectedPanel::Setup(std::shared_ptr<ISkinsService> skins, std::shared_ptr<ISkinsShop> shop,
                              std::shared_ptr<Thornvale::UI::ICurrencyBalances> balances) {
    skins_ = std::move(skins);
    shop_ = std::move(shop);
    balances_ = std::move(balances);
    Refresh();
}

void SkinSelectedPanel::OnEnable() {
    if (Engine::Button* button = button_.Get())
        pressed_ = button->onClick().Subscribe([this] { OnButtonPressed(); });
}

void SkinSelectedPanel::OnDisable() {
    pressed_.Disconnect();
}

void SkinSelectedPanel::OnButtonPressed() {
    Skins::ISkin* skin = skins_ ? skins_->SelectedSkin() : nullptr;
    if (!skin) return;
    if (skin->Bought()) {
        skins_->ActivateSkin(skin);
        return;
    }
    if (!shop_) {
        Engine::Log::Error("[SkinSelectedPanel] No skins shop; skin '{}' cannot be bought here", skin->ID());
        return;
    }
    // Nothing waits for the outcome: the screen redraws from the service's and the shop's events,
    // and once more when the attempt is over.
    Engine::Task<bool> attempt = shop_->TryBuy(skin->shared_from_this(), Skins::SkinBuySource::Screen);
    attempt.Forget();
    // An attempt already over when TryBuy returns needs no waiter; only one still running is
    // handed on for a redraw at its end.
    if (!attempt.IsCompleted()) RefreshWhenEnded(std::move(attempt)).Forget();
}

Engine::Task<void> SkinSelectedPanel::RefreshWhenEnded(Engine::Task<bool> attempt) {
    // Taken before the wait, because afterwards `this` may be gone and only the reference can
    // tell.
    const Engine::Ref<SkinSelectedPanel> self(this);
    try {
        co_await attempt;
    } catch (const std::exception&) {
        // The attempt's own fault, reported where it was started.
    }
    // The screen may have closed while the ad ran.
    if (self) Refresh();
}

void SkinSelectedPanel::Refresh() {
    Skins::ISkin* skin = skins_ ? skins_->SelectedSkin() : nullptr;
    Show(content_, skin != nullptr);
    if (!skin) return;
    // The larger pop-up picture is preferred; a skin that names none falls back to its card icon.
    if (Engine::Image* icon = icon_.Get())
        icon->SetSpriteName(skin->PopUpIcon().empty() ? skin->Icon() : skin->PopUpIcon());
    if (Engine::Text* name = displayName_.Get()) name->SetText(skin->DisplayName());

    std::string label;
    bool interactable = false;
    SkinPriceLook look;
    const bool forSale = skin->Unlocked() && !skin->Bought();
    // The order of the cases matters: an equipped skin is tested before a bought one, so it reads
    // "Equipped" with a dead button instead of "Equip". The service is not null here, since
    // without it there is no picked skin and the method has returned.
    if (skins_->IsSkinActive(skin)) {
        label = "Equipped";
    } else if (skin->Bought()) {
        label = "Equip";
        interactable = true;
    } else if (!skin->Unlocked()) {
        label = "Locked";
    } else {
        look = SkinPriceLook::Of(*skin, balances_.get());
        label = look.text;
        interactable = shop_ && shop_->CanBuy(*skin);
    }
    if (Engine::Text* text = buttonLabel_.Get()) text->SetText(label);
    if (Engine::Button* button = button_.Get()) button->SetInteractable(interactable);
    // For a skin that is not for sale `look` still has its defaults, so the sprite name is emptied
    // and both price icons are hidden.
    if (Engine::Image* currency = priceIcon_.Get()) {
        currency->SetSpriteName(look.currencyIcon);
        currency->gameObject().SetActive(forSale && !look.ads && !look.currencyIcon.empty());
    }
    Show(adsIcon_, forSale && look.ads);
}

void SkinSelectedPanel::Visit(Engine::FieldVisitor& v) {
    v.Field("content", content_);
    v.Field("icon", icon_);
    v.Field("displayName", displayName_);
    v.Field("button", button_);
    v.Field("buttonLabel", buttonLabel_);
    v.Field("priceIcon", priceIcon_);
    v.Field("adsIcon", adsIcon_);
}

}  // namespace Bowfolk
