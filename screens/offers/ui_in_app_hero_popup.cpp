/*
 * Sells a hero through the shop or gives it away, depending on whether heroShopItem_ is set.
 * OnStartShow resolves the item, subscribes to its success event, prepares the pop-in and reports
 * the showing; PlayShowAnimation then needs the background colour stored there. Buy either hands
 * the item to the shop, whose success event later closes the popup, or marks the saved hero as
 * bought and closes at once. The context from the showing goes with the later click and purchase
 * reports.
 */
#include "screens/offers/ui_in_app_hero_popup.h"

#include "economy/catalogue/bowfolk_item.h"
#include "economy/catalogue/bowfolk_transaction_info.h"
#include "economy/shop/currency.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/owner.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_menu_screen.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"
#include "services/ads_analytics/contracts/i_offer_analytics.h"

namespace Gameplay::UI {

namespace {
constexpr const char* kSource = "popup";
}

// A service may be absent: each pointer is tested where it is used, so the popup can still show
// and close without a shop or analytics.
void UIInAppHeroPopup::Inject(Engine::Injector& injector) {
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    shop_ = injector.TryGet<Thornvale::Shop::IShop>();
    items_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
    analytics_ = injector.TryGet<::Bowfolk::IOfferAnalytics>();
    heroesSave_ = injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
    heroes_.Inject(injector);
}

Thornvale::UI::UIController* UIInAppHeroPopup::Controller() const {
    return controllers_ ? controllers_->instance() : nullptr;
}

void UIInAppHeroPopup::OnEnable() {
    // Emptied first so that a second enable doesn't leave two handlers on one button; this relies
    // on a dropped Connection ending its subscription.
    clicks_.clear();
    if (Engine::Button* buy = btnBuy_.Get()) clicks_.push_back(buy->onClick().Subscribe([this] { Buy(); }));
    if (Engine::CanvasGroup* close = btnClose_.Get())
        if (auto* button = close->gameObject().GetComponent<Engine::Button>())
            clicks_.push_back(button->onClick().Subscribe([this] { OnCloseClicked(); }));
}

void UIInAppHeroPopup::OnStartShow() {
    // Cleared at each showing, so an item from an earlier one can't be sold if the lookup now
    // fails.
    item_.reset();
    if (!heroShopItem_.empty()) {
        item_ = items_ ? std::dynamic_pointer_cast<::Bowfolk::BowfolkItem>(items_->ItemFor(heroShopItem_))
                       : nullptr;
        // A named item the catalogue lacks sells nothing; it never turns the hero into a gift.
        if (!item_)
            Engine::Log::Error("[UIInAppHeroPopup] The catalogue has no hero item '{}'", heroShopItem_);
    }
    shown_.clear();
    if (item_)
        shown_.push_back(item_->ItemBoughtSucceeded().Subscribe([this] {
            // Listeners run before the close and may close the popup themselves, hence the test
            // after the event.
            onBought_.Invoke();
            if (!IsClosing()) Close(false);
        }));
    backgroundColor_ = ::Bowfolk::HeroPopInSequence::Prepare(PopInParts());
    if (item_)
        if (Engine::Text* price = newPrice_.Get()) price->SetText(item_->CurrentPriceText());
    context_.reset();
    if (!analytics_) return;
    if (item_) {
        context_ = analytics_->Show(*item_, "standard", "main_window", "end_level", "", false, 1, -1);
    } else if (heroShopItem_.empty()) {
        // A gift has no item to report, so the hero's save name is sent, or the raw heroType_ when
        // the archetype is unknown. A named item that wasn't found reports nothing and leaves
        // context_ null.
        const ::Bowfolk::Settings::HeroArchetype* hero = heroes_.Find(heroType_);
        context_ = analytics_->Show(hero ? hero->SaveName() : heroType_, "standard", "main_window",
                                    "end_level", "free", "", false, 0.0f, 1, -1);
    }
}

::Bowfolk::HeroPopInParts UIInAppHeroPopup::PopInParts() const {
    ::Bowfolk::HeroPopInParts parts = popIn_.Parts();
    parts.buyButton = btnBuy_.Get() ? &btnBuy_.Get()->transform() : nullptr;
    parts.closeButton = btnClose_.Get();
    // Overrides the duration that came with Parts(); UIInAppPopup keeps it.
    parts.backgroundDuration = 0.0f;
    return parts;
}

Engine::Sequence UIInAppHeroPopup::PlayShowAnimation() {
    const Engine::Owner owner(*this);
    return ::Bowfolk::HeroPopInSequence::Build(world(), PopInParts(), backgroundColor_, false,
                                               Engine::Color(), closeButtonShowDelay_, owner.Bind([this] {
                                                   if (Engine::Button* buy = btnBuy_.Get())
                                                       buy->SetInteractable(true);
                                               }),
                                               owner.Bind([this] {
                                                   if (Engine::CanvasGroup* close = btnClose_.Get())
                                                       close->SetInteractable(true);
                                               }));
}

void UIInAppHeroPopup::Buy() {
    // A press during the close is dropped; otherwise a gift would be reported and announced twice.
    if (IsClosing()) return;
    if (item_) {
        if (analytics_) analytics_->Click(item_.get(), context_);
        // Closes on the item's success event, never on the return of Buy.
        const std::shared_ptr<::Bowfolk::BowfolkItem> item = item_;
        // The local pointer keeps the item alive through the call, even if item_ is reset
        // meanwhile.
        if (shop_)
            shop_->Buy(item.get(), std::make_shared<::Bowfolk::BowfolkTransactionInfo>(kSource, context_));
        return;
    }
    if (!heroShopItem_.empty()) return;  // the named item is missing: nothing is given away
    if (analytics_ && context_) analytics_->Click(context_);
    const ::Bowfolk::Settings::HeroArchetype* hero = heroes_.Find(heroType_);
    const auto record = hero && heroesSave_ ? heroesSave_->Of(hero->SaveName()) : nullptr;
    // Without a record there is nothing to mark, so no purchase is reported, OnBought isn't raised
    // and the popup stays open.
    if (!record) {
        Engine::Log::Error("[UIInAppHeroPopup] No saved hero '{}' to give", heroType_);
        return;
    }
    // The record changes first, so OnBought listeners already find the hero marked as bought.
    record->SetIsBought(true);
    if (analytics_ && context_) analytics_->Purchase(context_);
    onBought_.Invoke();
    Close(false);
}

void UIInAppHeroPopup::OnCloseClicked() {
    if (!IsClosing()) Close(false);
}

void UIInAppHeroPopup::OnStartClose() {
    // Ends the item subscription, so a later purchase of the same item elsewhere doesn't raise
    // OnBought here.
    shown_.clear();
    gameObject().SetActive(false);
    Thornvale::UI::UIMenuScreen::UpdateIfOpen(Controller());
}

void UIInAppHeroPopup::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("heroShopItem", heroShopItem_);
    v.Field("heroType", heroType_);
    popIn_.Visit(v);
    v.Field("btnBuy", btnBuy_);
    v.Field("newPrice", newPrice_);
    v.Field("btnClose", btnClose_);
    v.Field("closeButtonShowDelay", closeButtonShowDelay_);
}

}  // namespace Gameplay::UI
